/*
 * Simulates running out of memory: while a FailingAllocation object lives, ProbeAllocation throws
 * std::bad_alloc for the chosen allocation and lets others pass.
 */
#include "editor/AllocationProbe.h"

#include <new>
#include <optional>

namespace editor {
namespace {
std::optional<Allocation> failing;
}

void ProbeAllocation(Allocation allocation)
{
    if (failing == allocation)
        throw std::bad_alloc();
}

namespace testhook {
FailingAllocation::FailingAllocation(Allocation allocation) { failing = allocation; }
FailingAllocation::~FailingAllocation() { failing.reset(); }
} // namespace testhook

} // namespace editor
