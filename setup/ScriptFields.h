#pragma once
// How the installer takes script values apart, the way the C library of
// its platform did.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The fields of `value` as strtok takes them with the separator ",":
// leading commas are skipped and a run of commas is one separator, so no
// field is ever empty.
std::vector<std::string_view> splitFields(std::string_view value);

// strtol with a 32-bit long: leading white space, an optional sign, decimal
// digits up to the first other character; 0 where there are none, the
// nearest limit where the number does not fit.
std::int32_t toLong32(std::string_view text);

// At most `width` characters of `text`.
std::string cutTo(std::string_view text, std::size_t width);

// `text` less one trailing backslash, or '/', which reads the same here.
std::string_view withoutTrailingSeparator(std::string_view text);

// Whether a script's subdirectory name keeps below the destination: no part
// of it, between separators, goes up.
bool staysInside(const std::string &name);

} // namespace setup
