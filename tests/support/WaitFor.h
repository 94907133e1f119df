#pragma once
// Waiting in a test for something another process does.

#include <functional>

namespace testsupport {

// Polls `done` until it holds or 30 seconds have passed; whether it held.
bool WaitFor(const std::function<bool()> &done);

} // namespace testsupport
