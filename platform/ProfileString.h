#pragma once
// Profile (INI) files read and written with Windows' rules.
//
// Lines end at LF, CR LF or a CR alone; blanks (space, tab) around names and
// values do not count. A line "[name]" opens a section (a line "[name"
// without ']' opens none and reads as any other line, as on Windows);
// "key=value" inside a section is an entry, split at the first '='. Lines
// starting with ';', lines without '=', lines with an empty key and lines
// before the first section are not entries. Section and key names match
// without regard to ASCII letter case. Where a name occurs twice, the first
// one wins: a repeated section adds nothing, a repeated key is neither found
// nor listed. A value in one matching pair of ' or " is read without them;
// there are no comments after values.
//
// A file once read stays parsed in memory until it changes on disk or is
// written here (see ProfileCache.h), so that many questions to one file cost
// one reading of it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Reads one value, or the key names of a section, from the profile `file`.
//
// `room` is the size of the caller's buffer in Windows' terms, its final zero
// counted. With a key: `result` is the key's value, or `defaultValue` where
// the section or key is missing (also when the file is), cut to room - 1
// characters. Without a key: `result` is the section's key names in file
// order, each followed by a zero byte; where that needs more than room - 1
// characters, the list is cut to room - 2 characters (the last name may be
// cut short and then has no zero of its own).
//
// Returns the number of characters copied, as Windows does: result.size().
// The zero bytes that end a Windows buffer are not part of `result`.
std::size_t GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::string &result, std::size_t room,
                                    const std::filesystem::path &file);

// Writes `value` as the value of `key` in `section` of `file`, replacing the
// first entry of that name or adding one at the end of the section (adding
// the section at the end of the file where it is missing, and the file
// where that is missing). Without a value the key's entries are removed;
// without a key the whole section is. Every other line is kept as it was;
// new lines end like the file's first line, else with LF. The file is
// replaced as a whole, so a failed write leaves the old one.
//
// Returns false, changing nothing, where the file cannot be read or written,
// or where a name or value would change the file's structure: a line break
// in any of them, an empty key or section, a key with '=' or starting with
// ';' or '[', a section with ']'. Blanks at either end are written but, as
// always, not read back.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::filesystem::path &file);

// Writes each key=value of `entries` into `section` of `file` as the call
// above would, one after the other, with one replacement of the file for
// all. Says of each entry whether it was written: an entry the call above
// would refuse is left out; where the file cannot be read or written, none
// is (and the old file stays).
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;
std::vector<bool> WritePrivateProfileStrings(std::string_view section, const ProfileEntries &entries,
                                             const std::filesystem::path &file);

// The same three on the system settings file (WIN.INI, see SystemSettingsFile()).
std::size_t GetProfileString(std::string_view section, std::optional<std::string_view> key,
                             std::string_view defaultValue, std::string &result, std::size_t room);
// Makes the folder of WIN.INI where it is missing.
bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value);
std::vector<bool> WriteProfileStrings(std::string_view section, const ProfileEntries &entries);

} // namespace platform
