#pragma once
// The DDE command text that makes the Program Manager group.

#include "setup/SetupSettings.h"

#include <cstddef>
#include <string>
#include <vector>

namespace setup {

// The room of the command buffer, its terminating zero included.
inline constexpr std::size_t commandBufferSize = 4096;

// "[CreateGroup(%s)]" with the group name, then "[AddItem(%s,%s,%s)]" with
// each entry's command line, description and icon path, appended directly.
// A value that Program Manager would not read back as it is (one holding a
// comma, a bracket, a parenthesis or a quote) is quoted. The text stays
// within commandBufferSize - 1 characters: the items from the first one that
// would not fit whole are left out.
std::string
groupCommands(const std::string &groupName, const std::vector<IconEntry> &icons);

} // namespace setup
