/*
 * Opens a path without blocking, trying again when a signal interrupts the call.
 */
#include "platform/OpenWithoutWaiting.h"

#include <cerrno>

#include <fcntl.h>

namespace platform {

int OpenWithoutWaiting(const std::string &path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    // An O_NONBLOCK passed in by the caller is cleared here too.
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace platform
