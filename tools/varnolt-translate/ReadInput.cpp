#include "tools/varnolt-translate/ReadInput.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size a regular file says it has; 0 for anything else. A file says how
// much room it needs; growing by doubling would copy a large one several
// times over.
std::size_t SizeOfFile(int fd)
{
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        return std::size_t(status.st_size);
    return 0;
}

} // namespace

InputText ReadInput(int fd, std::size_t keep)
{
    InputText input;
    if (const std::size_t size = SizeOfFile(fd); size > 0)
        input.bytes.reserve(std::min(size, keep) + 1);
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

int ReadWhole(int fd, InputRoom &room)
{
    room.length = 0;
    const std::size_t size = SizeOfFile(fd);
    const std::size_t wanted = size > 0 ? size + 1 : 65536; // the one more that shows the end
    if (room.size < wanted) {
        room.bytes = std::make_unique_for_overwrite<char[]>(wanted);
        room.size = wanted;
    }
    for (;;) {
        if (room.length == room.size) { // it grew while being read
            auto bytes = std::make_unique_for_overwrite<char[]>(2 * room.size);
            std::copy_n(room.bytes.get(), room.length, bytes.get());
            room.bytes = std::move(bytes);
            room.size *= 2;
        }
        const ssize_t got = read(fd, room.bytes.get() + room.length, room.size - room.length);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        room.length += std::size_t(got);
    }
}
