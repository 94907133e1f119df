#pragma once

#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace setup {

// Fills `settings` from [Application] of SETUP.INI, defaults for what is
// missing, and appends a DirectoryEntry for each key of [Directories].
void readApplicationSettings(const std::string &settingsPath, SetupSettings &settings,
                             std::vector<DirectoryEntry> &directories);

} // namespace setup
