#pragma once
// Writing freedesktop desktop entries (.desktop and .directory files) whose
// values cannot reach beyond their own key, and file names that cannot
// leave their folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// `text` as a string, localestring or iconstring value: backslash, line
// feed, tab and carriage return written as \\, \n, \t and \r, a leading
// blank as \s (readers trim blanks after '='). Other control characters
// cannot be held by the format and are left out.
std::string DesktopEntryValue(std::string_view text);

// The Exec value that runs `arguments` exactly: an argument that is empty
// or holds a reserved character (blank, quote, '\', '$', '~', ...) is
// quoted, with '"', '`', '$' and '\' inside the quotes escaped; the others
// are written bare. '%' is doubled so that it cannot act as a field code,
// and the whole is then escaped as a string value.
// `fieldCodes` ("%f") follows unchanged. Nothing where there is no argument
// or an argument holds a control character other than tab, line feed and
// carriage return: leaving it out would run another program.
std::optional<std::string> DesktopEntryExec(const std::vector<std::string> &arguments,
                                            std::string_view fieldCodes = {});

// A name for files made from `name`: its letters and digits (others as
// '_'), cut to 32 characters, then '-' and eight hex digits of a hash of the
// whole name, so that names differing only in other characters still get
// files of their own. Holds only [A-Za-z0-9_-].
std::string DesktopFileStem(std::string_view name);

// Writes `file` as one [Desktop Entry] group with `keys` in order, their
// values already escaped. Refuses (false, nothing written) a key or value
// that would start a line of its own.
bool WriteDesktopEntry(const std::filesystem::path &file, const std::vector<std::pair<std::string, std::string>> &keys);

} // namespace platform
