#pragma once
// The state of one run of the installer, alive from start to exit.

#include "setup/SetupPaths.h"
#include "setup/SetupSettings.h"

#include <cstdint>
#include <vector>

namespace setup {

struct SetupRun {
    SetupPaths paths;
    SetupSettings settings;
    std::vector<DirectoryEntry> directories;
    std::vector<FileEntry> files;
    std::vector<IconEntry> icons;
    std::vector<AssociationEntry> associations;

    bool cancelRequested = false;     // set when Cancel in the copy dialog is confirmed
    std::int16_t progressPercent = 0; // the percentage last drawn
    std::uint32_t bytesCopied = 0;    // expanded bytes written by the whole copy
};

} // namespace setup
