#pragma once
// Installing one file of the script.

#include "setup/SetupRun.h"

namespace setup {

class CopyDialog;

// Asks for its disk while the source is missing, applies the entry's copy
// rule to an installed file of the same name, and copies the source,
// expanded, to its destination. 0 installed or skipped, 1 cancelled (at the
// disk prompt or through the dialog), 2 a failure, reported.
int copyOneFile(SetupRun &run, CopyDialog &dialog, const FileEntry &entry);

} // namespace setup
