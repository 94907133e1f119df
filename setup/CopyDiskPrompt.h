#pragma once
// Asking for the disk that holds a file.

#include "setup/SetupSettings.h"

#include <string>

namespace setup {

class CopyDialog;

// While `sourcePath` does not exist, asks for the entry's disk, saying from
// the second time on that the file is still missing; true once it exists,
// or where the path is one the system can never find (the open then fails),
// false when the user cancels.
bool waitForSourceDisk(CopyDialog &dialog, const FileEntry &entry, const std::string &sourcePath);

} // namespace setup
