#pragma once
// Reading SETUP.INI, and removing it again.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The value of `key` in `section`, or `fallback`; at most room - 1 characters.
std::string settingsValue(const std::string &settingsPath, std::string_view section, std::string_view key,
                          std::string_view fallback, std::size_t room);

// The key names of `section` in file order, all of them: `room` is where the
// reading starts, and grows while the list does not fit.
std::vector<std::string> settingsKeys(const std::string &settingsPath, std::string_view section, std::size_t room);

// Opens SETUP.INI for writing, truncated, making it where it is missing: a
// file descriptor, or -1. A named pipe without a reader is not waited on.
int openSettingsForWriting(const std::string &settingsPath);

// Truncates SETUP.INI, making it where it is missing, and deletes it. Where
// it cannot be opened for writing, nothing further happens.
void discardSettingsFile(const std::string &settingsPath);

} // namespace setup
