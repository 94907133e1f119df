#pragma once
// Writing bytes to a file descriptor completely.

#include <string_view>

// Returns 0 when every byte was written, otherwise the errno of the failure.
int WriteAll(int fd, std::string_view bytes);
