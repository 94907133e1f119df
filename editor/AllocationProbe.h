#pragma once
// The allocations of the editor's commands whose failure has a message of its own.

#include "platform/AllocationProbe.h"

namespace editor {

enum class Allocation {
    PasteWorkingCopy,
    PasteResult,
    TranslateAllCopy,
    TranslateAllResult
};

using platform::ProbeAllocation;

namespace testhook {
using FailingAllocation = platform::testhook::FailingAllocation<Allocation>;
}

} // namespace editor
