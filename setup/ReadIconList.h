#pragma once

#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace setup {

// Appends an IconEntry for each key of [Icons], its paths in
// `destinationDirectory`, which must be the one the user confirmed.
void readIconList(const std::string &settingsPath, const std::string &destinationDirectory,
                  std::vector<IconEntry> &icons);

} // namespace setup
