#pragma once
// The files named on the program's command line: the desktop starts the
// program with the file a user opened (a double click on an .att file, a
// mail attachment). Every other argument is left alone; Qt is given none of
// them, so its own options (-geometry, -reverse, ...) do nothing.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace shell {

// The arguments after the program's name, as full paths against `folder`,
// in their order. An argument starting with '-' is an option and names no
// file; the options of Qt and X11 that take a value take the next argument
// with them. After "--" every argument is a file name. A "file:" URL names
// its local file.
std::vector<std::string> FilesNamed(std::span<const char *const> arguments, const std::filesystem::path &folder);

} // namespace shell
