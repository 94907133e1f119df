/*
 * Makes one chosen start-up allocation fail on demand: while a FailingStartupAllocation exists,
 * probing its value throws std::bad_alloc; probing another value does nothing.
 */
#include "shell/StartupProbe.h"

#include <new>
#include <optional>

namespace shell {
namespace {
// Empty means no failure, because an empty optional equals no allocation.
std::optional<StartupAllocation> failing;
}

void ProbeStartupAllocation(StartupAllocation allocation)
{
    if (failing == allocation)
        throw std::bad_alloc();
}

namespace testhook {
FailingStartupAllocation::FailingStartupAllocation(StartupAllocation allocation) { failing = allocation; }
FailingStartupAllocation::~FailingStartupAllocation() { failing.reset(); }
} // namespace testhook
} // namespace shell
