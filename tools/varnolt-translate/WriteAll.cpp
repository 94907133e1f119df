/*
 * Loops over write, dropping the bytes each call accepted, until none remain.
 */
#include "tools/varnolt-translate/WriteAll.h"

#include <cerrno>
#include <unistd.h>

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            // A signal interrupted before anything was written, so the same bytes go again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(std::size_t(put));
    }
    return 0;
}
