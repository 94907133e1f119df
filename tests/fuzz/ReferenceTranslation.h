#pragma once
// The translation written out a second time, step by step and pass by pass
// as its rules read, with no care for speed: what the fuzzers hold the
// product's code to.

#include <optional>
#include <string>
#include <string_view>

namespace reference {

// The translated text, or nothing where the capacity test refuses it.
std::optional<std::string> Translate(std::string_view text);

} // namespace reference
