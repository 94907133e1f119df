#pragma once
// DOS-style paths, as scripts and users write them, turned into paths of
// this system.

#include <string>
#include <string_view>

namespace platform {

// Every backslash becomes '/'. Then a leading drive prefix ("C:", any
// letter) or a leading "~" followed by '/' or nothing stands for the home
// directory; "C:VARNOLT" is taken as "C:/VARNOLT". Everything else is kept
// as written, letter case included; nothing is resolved or normalised.
std::string NativePath(std::string_view dosPath);

} // namespace platform
