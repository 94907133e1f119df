#pragma once
// Whether clipboard text may be given to an editor, pasted as is or translated.

#include <string_view>

namespace translate {

// True when the text's counted length (its size plus the NUL) is at most
// EditorCapacity.
bool PasteCapacityTest(std::string_view text);

} // namespace translate
