#pragma once
// Writing bytes to a file descriptor completely, through interrupted and
// short writes. Free of any window system, for the command-line tools too.

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

// Pieces in order, handed to the system together instead of being copied
// into one: 0 when every byte was written, otherwise the errno of the
// failure.
inline int WriteAll(int fd, std::span<const std::string_view> pieces)
{
    constexpr std::size_t Most = 1024; // IOV_MAX
    iovec vectors[Most];
    std::size_t next = 0;    // the first piece not written whole
    std::size_t written = 0; // of that piece
    while (next < pieces.size()) {
        std::size_t count = 0, bytes = 0;
        for (std::size_t i = next; i < pieces.size() && count < Most; ++i, ++count) {
            const std::string_view piece = pieces[i].substr(i == next ? written : 0);
            vectors[count] = {const_cast<char *>(piece.data()), piece.size()};
            bytes += piece.size();
        }
        ssize_t put = 0;
        if (bytes != 0) {
            put = ::writev(fd, vectors, int(count));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            if (put == 0)
                return EIO;
        }
        // Past what was written: whole pieces, then part of one.
        const std::size_t end = next + count;
        for (std::size_t left = std::size_t(put); next < end;) {
            const std::size_t rest = pieces[next].size() - written;
            if (left < rest) {
                written += left;
                break;
            }
            left -= rest;
            written = 0;
            ++next;
        }
    }
    return 0;
}

// The same for one piece.
inline int WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, std::span(&bytes, 1)); }

} // namespace platform
