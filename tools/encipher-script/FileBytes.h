#pragma once
// Whole files in and out, for the script tool.

#include <string>

// The file's bytes into `bytes`; false, with errno set, where it cannot be read.
bool readFileBytes(const std::string &path, std::string &bytes);

// Writes `bytes` as the whole file; where that fails, removes what was
// written if it is a plain file and returns false with errno set.
bool writeFileBytes(const std::string &path, const std::string &bytes);
