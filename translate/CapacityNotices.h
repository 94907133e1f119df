#pragma once
// The messages that report a breach of the editor capacity. Callers sound
// the information beep before showing them.

#include "platform/Notice.h"

namespace translate {

inline constexpr platform::Notice TranslationCapacityNotice{
    "Translated text will exceed editor capacity.\r\n\r\n"
    "Total size of translated text should\r\n\r\n"
    "be about 30,000 bytes or less.",
    "Varnolt - Too Much Translated Text",
    platform::Icon::Information,
};

inline constexpr platform::Notice PasteCapacityNotice{
    "You have tried to paste too much text.\r\n\r\n"
    "Pasted text size should be about 30,000 bytes or less.",
    "Varnolt - Too Much Text",
    platform::Icon::Information,
};

} // namespace translate
