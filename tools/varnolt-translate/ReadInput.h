#pragma once
// Reading one input text from an open file descriptor, with bounded memory.

#include <cstddef>
#include <string>

struct InputText {
    std::string bytes;       // the first `keep` bytes at most
    bool overflowed = false; // more bytes followed than were kept
    int error = 0;           // errno of a failed read, 0 when the end was reached
};

// Reads to the end of `fd`, or only until more than `keep` bytes have come:
// then the text is known to be too long, and an endless or huge input is
// neither held nor read to its end.
InputText ReadInput(int fd, std::size_t keep);
