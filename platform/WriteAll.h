#pragma once
// Writing bytes to a file descriptor completely, through interrupted and
// short writes. Free of any window system, for the command-line tools too.

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {

// 0 when every byte was written, otherwise the errno of the failure.
inline int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        if (put == 0)
            return EIO;
        bytes.remove_prefix(std::size_t(put));
    }
    return 0;
}

} // namespace platform
