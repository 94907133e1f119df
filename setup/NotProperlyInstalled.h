#pragma once

#include "setup/SetupRun.h"

namespace setup {

// The report of an incomplete installation, which every unsuccessful end
// after reading the script passes: an information beep, the box naming
// the product (caption "Setup", no owner), then SETUP.INI is discarded.
void notProperlyInstalled(const SetupRun &run);

} // namespace setup
