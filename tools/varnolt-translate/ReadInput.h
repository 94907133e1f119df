#pragma once
// Reading one input text from an open file descriptor, with bounded memory.

#include <cstddef>
#include <string>

struct InputText {
    std::string bytes;   // the first `keep` bytes at most
    bool overflowed = false; // more bytes followed than were kept
    int error = 0;       // errno of a failed read, 0 when the end was reached
};

// Reads to the end of `fd`, keeping at most `keep` bytes and discarding the
// rest, so that an endless or huge input cannot exhaust memory.
InputText ReadInput(int fd, std::size_t keep);
