#pragma once
// The file-extension associations of the script, in WIN.INI [Extensions].

#include "setup/SetupRun.h"

#include <string>

namespace setup {

// The [Extensions] value of an entry: "%s\%s ^.%s" with the destination
// directory, the program and the extension.
std::string associationValue(const std::string &destinationDirectory, const AssociationEntry &entry);

// Writes one WIN.INI [Extensions] entry per AssociationEntry, in list order,
// key = the extension, and registers each written entry with the desktop.
// Failures pass unnoticed.
void writeAssociations(const SetupRun &run);

} // namespace setup
