#pragma once
// Small program files that carry a FileVersion text, for the version rule.

#include <cstdint>
#include <string>

namespace versionfixtures {

// A PE file whose version block has `fileVersion` as FileVersion in the
// string table `table`, and the one translation given (language in the low 16
// bits, code page in the high ones) where `withTranslation`.
std::string Program(const std::string &fileVersion, const std::string &table = "040904E4",
                    std::uint32_t translation = 0x04E40409, bool withTranslation = true);

} // namespace versionfixtures
