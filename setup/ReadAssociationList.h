#pragma once

#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace setup {

// Appends an AssociationEntry for each key of [Associations].
void readAssociationList(const std::string &settingsPath, std::vector<AssociationEntry> &associations);

} // namespace setup
