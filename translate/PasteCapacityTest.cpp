/*
 * Compares length alone against EditorCapacity, never reading the text's bytes.
 */
#include "translate/PasteCapacityTest.h"

#include "translate/EditorCapacity.h"

namespace translate {

// Size EditorCapacity - 1 still passes; EditorCapacity itself fails.
bool PasteCapacityTest(std::string_view text) { return text.size() + 1 <= EditorCapacity; }

} // namespace translate
