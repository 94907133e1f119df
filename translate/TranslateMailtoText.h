#pragma once
// Turns URL-encoded form text into readable text: every name and value on a
// line of its own, followed by a blank line, with escapes decoded.

#include <string>
#include <string_view>
#include <variant>

namespace translate {

// The translated text would not fit one editor; nothing was translated.
struct CapacityExceeded { };

using TranslationResult = std::variant<std::string, CapacityExceeded>;

// The text is taken as bytes over its whole length; a NUL inside it is a
// byte like any other. Returns the translation, or CapacityExceeded when the
// text's counted length plus DelimiterReserve per '&' and '=' is over
// EditorCapacity. Throws std::bad_alloc when memory runs out.
TranslationResult TranslateMailtoText(std::string_view text);

} // namespace translate
