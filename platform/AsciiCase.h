#pragma once
// Letter case the way Windows compares names: ASCII letters only, whatever
// the locale, so that bytes of other characters stay as they are.

#include <string>
#include <string_view>

namespace platform {

constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLetter(char c) { return IsAsciiLower(c) || IsAsciiUpper(c); }
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? char(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? char(c - 'a' + 'A') : c; }

inline std::string AsciiLowered(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = AsciiLower(c);
    return result;
}

// Equal without regard to ASCII letter case.
constexpr bool SameAsciiName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

} // namespace platform
