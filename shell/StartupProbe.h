#pragma once
// The start-up allocations whose failure ends the program with a message.
// A test can make one fail, since a real shortage cannot be arranged.

namespace shell {

enum class StartupAllocation { MDIClient, Frame, Toolbar };

// Throws std::bad_alloc when a test has made `allocation` fail.
void ProbeStartupAllocation(StartupAllocation allocation);

namespace testhook {
class FailingStartupAllocation {
public:
    explicit FailingStartupAllocation(StartupAllocation allocation);
    ~FailingStartupAllocation();
    FailingStartupAllocation(const FailingStartupAllocation &) = delete;
    FailingStartupAllocation &operator=(const FailingStartupAllocation &) = delete;
};
} // namespace testhook
} // namespace shell
