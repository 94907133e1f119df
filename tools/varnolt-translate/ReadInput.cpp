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

int ReadWhole(int fd, InputRoom &room)
{
    room.length = 0;
    struct stat status;
    std::size_t wanted = 65536;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        wanted = std::size_t(status.st_size) + 1; // the one more that shows the end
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
