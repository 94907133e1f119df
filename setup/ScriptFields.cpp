/*
 * Takes script values apart with helpers that keep no state. splitFields and
 * withoutTrailingSeparator return views into the caller's text, which must outlive them; cutTo
 * makes a copy.
 */
#include "setup/ScriptFields.h"

#include <algorithm>

#include <limits>

namespace setup {

// "a,,b" gives "a" and "b". Empty fields vanish, so later ones move forward: in ",2" the "2" is
// field 0.
std::vector<std::string_view> splitFields(std::string_view value)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while ((at = value.find_first_not_of(',', at)) != std::string_view::npos) {
        std::size_t end = value.find(',', at);
        if (end == std::string_view::npos)
            end = value.size();
        fields.push_back(value.substr(at, end - at));
        at = end;
    }
    return fields;
}

std::int32_t toLong32(std::string_view text)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-')
        negative = text[at++] == '-';
    std::int64_t number = 0;
    // Digits are no longer added once the number passes 2147483648, so a long run cannot overflow
    // 64 bits: "99999999999" stops at 9999999999 and is then limited to 2147483647.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if (number <= largest + 1)
            number = number * 10 + (text[at] - '0');
    if (negative)
        return static_cast<std::int32_t>(number > largest + 1 ? -(largest + 1) : -number);
    return static_cast<std::int32_t>(number > largest ? largest : number);
}

std::string cutTo(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

std::string_view withoutTrailingSeparator(std::string_view text)
{
    if (text.ends_with('\\') || text.ends_with('/'))
        text.remove_suffix(1);
    return text;
}

// Each part is compared whole: "a/../b" is refused, "a..b" passes. The last part ends with the
// name, so an empty name gives true.
bool staysInside(const std::string &name)
{
    std::size_t start = 0;
    for (;;) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(),
                                      [](char c) { return c == '/' || c == '\\'; });
        const std::size_t stop = static_cast<std::size_t>(end - name.begin());
        if (name.compare(start, stop - start, "..") == 0)
            return false;
        if (end == name.end())
            return true;
        start = stop + 1;
    }
}

} // namespace setup
