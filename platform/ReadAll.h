#pragma once
// Reading a whole file from a file descriptor, through interrupted and short
// reads. Free of any window system, for the command-line tools too.

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

// The file's bytes from its start, whatever the descriptor's position, in
// `content`; false on a read failure.
inline bool ReadAll(int fd, std::string &content)
{
    content.clear();
    char block[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, block, sizeof block, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        content.append(block, std::size_t(got));
        at += got;
    }
}

} // namespace platform
