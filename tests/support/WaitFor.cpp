/*
 * Calls the condition before it looks at the steady clock, so even a slow condition is tried at
 * least once.
 */
#include "tests/support/WaitFor.h"

#include <chrono>
#include <thread>

namespace testsupport {

bool WaitFor(const std::function<bool()> &done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace testsupport
