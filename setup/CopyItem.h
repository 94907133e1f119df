#pragma once
// One file on its way: where it comes from and goes to, as the copy's steps
// share it.

#include "platform/DosFileTime.h"

#include <optional>
#include <string>

namespace setup {

struct CopyItem {
    std::string sourcePath;
    std::string fileName; // the installed file's name
    std::string destinationPath;
    std::optional<platform::DosDateTime> sourceTime;
    int source = -1; // the expansion library's handle, or its negative code
};

} // namespace setup
