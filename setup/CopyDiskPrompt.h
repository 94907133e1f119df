#pragma once
// Asking for the disk that holds a file.

#include "setup/SetupSettings.h"

#include <string>

namespace setup {

class CopyDialog;

// While `sourcePath` does not exist, asks for the entry's disk; true once
// it exists, false when the user cancels.
bool waitForSourceDisk(CopyDialog &dialog, const FileEntry &entry, const std::string &sourcePath);

} // namespace setup
