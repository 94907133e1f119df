#pragma once
// Opening a named pipe waits for its other end, and a program that opens a
// name it was given would hang on one. These opens never wait: the
// descriptor is opened non-blocking, then made blocking again for its use.

#include <string>

#include <sys/types.h>

namespace platform {

// open(2) of `path` with `flags` (and `mode` where a file is made), plus
// O_NONBLOCK for the open only, O_NOCTTY and O_CLOEXEC. -1 with errno set
// where it fails; a pipe opened for writing without a reader fails so.
int OpenWithoutWaiting(const std::string &path, int flags, mode_t mode = 0);

} // namespace platform
