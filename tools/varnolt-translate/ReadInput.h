#pragma once
// Reading one input text from an open file descriptor, with bounded memory.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct InputText {
    std::string bytes;       // the first `keep` bytes at most
    bool overflowed = false; // more bytes followed than were kept
    int error = 0;           // errno of a failed read, 0 when the end was reached
};

// Reads to the end of `fd`, or only until more than `keep` bytes have come:
// then the text is known to be too long, and an endless or huge input is
// neither held nor read to its end.
InputText ReadInput(int fd, std::size_t keep);

// Room for whole inputs, kept from one to the next: neither cleared nor
// given back between them.
struct InputRoom {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;   // of the room
    std::size_t length = 0; // of the text last read into it
    std::string_view text() const { return {bytes.get(), length}; }
};

// Reads to the end of `fd` into `room`, straight into its room; 0, or the
// errno of a failed read.
int ReadWhole(int fd, InputRoom &room);
