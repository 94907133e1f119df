#include "tools/varnolt-translate/ReadInput.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

InputText ReadInput(int fd, std::size_t keep)
{
    InputText input;
    // A file says how much room it needs; growing by doubling would copy a
    // large one several times over.
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        input.bytes.reserve(std::min(std::size_t(status.st_size), keep) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return input;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            input.error = errno;
            return input;
        }
        const std::size_t room = keep - input.bytes.size();
        const std::size_t taken = std::size_t(got) < room ? std::size_t(got) : room;
        input.bytes.append(buffer, taken);
        if (taken < std::size_t(got)) {
            input.overflowed = true;
            return input;
        }
    }
}
