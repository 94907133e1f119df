#pragma once

#include "setup/SetupRun.h"

namespace setup {

// Creates each DirectoryEntry as a direct subdirectory of the destination
// directory, in list order. Failures, an existing directory among them, are
// ignored; no missing parent is made.
void createSubdirectories(const SetupRun &run);

} // namespace setup
