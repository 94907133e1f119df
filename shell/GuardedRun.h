#pragma once
// The program's outermost step: an exception that carries a message and
// escapes start-up or the run is shown, and the program returns -1.

#include <functional>

inline constexpr int ExceptionExitCode = -1;

int GuardedRun(const std::function<int()> &run);
