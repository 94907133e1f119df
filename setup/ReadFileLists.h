#pragma once

#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace setup {

// Appends a FileEntry for each key of [Dir-Main], [System], [Windows] and
// then "Dir-" and each subdirectory's name, in that order.
void readFileLists(const std::string &settingsPath, const std::vector<DirectoryEntry> &directories,
                   std::vector<FileEntry> &files);

} // namespace setup
