#include "tools/varnolt-translate/ReadInput.h"

#include <cerrno>
#include <unistd.h>

InputText ReadInput(int fd, std::size_t keep)
{
    InputText input;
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
