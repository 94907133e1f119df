#pragma once
// The DDE command text that makes the Program Manager group.

#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace setup {

// "[CreateGroup(%s)]" with the group name, then "[AddItem(%s,%s,%s)]" with
// each entry's command line, description and icon path, appended directly.
// A value that Program Manager would not read back as it is (one holding a
// comma, a bracket, a parenthesis or a quote) is quoted. The text holds every
// item however long it gets: the group service takes any length, and an item
// left out would be lost without a word.
std::string groupCommands(const std::string &groupName, const std::vector<IconEntry> &icons);

} // namespace setup
