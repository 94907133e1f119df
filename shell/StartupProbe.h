#pragma once
// The start-up allocations whose failure ends the program with a message.

#include "platform/AllocationProbe.h"

namespace shell {

enum class StartupAllocation {
    MDIClient,
    Frame,
    Toolbar
};

inline void ProbeStartupAllocation(StartupAllocation allocation) { platform::ProbeAllocation(allocation); }

namespace testhook {
using FailingStartupAllocation = platform::testhook::FailingAllocation<StartupAllocation>;
}

} // namespace shell
