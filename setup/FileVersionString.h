#pragma once
// The FileVersion text of a file's version resource.

#include <string>

namespace setup {

// The text in the string table that the file's one translation names, or in
// "040904E4" (U.S. English, Windows Multilingual) where it has no single
// translation; empty where the file has no version resource or no such text.
std::string fileVersionString(const std::string &path);

} // namespace setup
