#pragma once
// The image a desktop entry shows for a program, from the icon path that
// Program Manager or WIN.INI was given.

#include <optional>
#include <string>

namespace platform {

// Program Manager drew a program's icon out of the program file; here no
// icon loader reads an executable. So, for `iconPath`:
// - a file that is an executable program (ELF, DOS/Windows "MZ", "#!"
//   script): the image beside it with the same name and the extension
//   .png, .svg or .xpm (any letter case; VARNOLT gives VARNOLT.PNG, and so
//   does VARNOLT.EXE), else nothing;
// - any other file: the file itself, an image of its own;
// - a folder, or nothing there: nothing, since the desktop rejects an
//   Icon that names no file.
std::optional<std::string> DesktopIconPath(const std::string &iconPath);

} // namespace platform
