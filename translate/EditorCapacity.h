#pragma once
// The limits that bound the text one document editor is given.

#include <cstddef>

namespace translate {

// Counted with the terminating NUL: 29,999 characters fit, 30,000 do not.
inline constexpr std::size_t EditorCapacity = 30000;

// Room reserved per '&' and '=' of a text to be translated, for the line
// breaks that the field split adds.
inline constexpr std::size_t DelimiterReserve = 7;

} // namespace translate
