#pragma once
// The limits that bound the text one document editor is given.

#include <cstddef>

namespace translate {

// Counted with the terminating NUL: 29,999 characters fit, 30,000 do not.
inline constexpr std::size_t EditorCapacity = 30000;

// Room reserved per '&' and '=' of a text to be translated, for the line
// breaks that the field split adds.
inline constexpr std::size_t DelimiterReserve = 7;

// What the translation of a text of `length` bytes with `delimiters` '&'
// and '=' needs: its counted length plus the reserve of each delimiter. It
// is translated only when this is at most EditorCapacity.
constexpr std::size_t TranslationSize(std::size_t length, std::size_t delimiters)
{
    return length + 1 + DelimiterReserve * delimiters;
}

} // namespace translate
