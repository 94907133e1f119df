#pragma once
// Installing every file of the script, in list order.

#include "setup/SetupRun.h"

namespace setup {

class CopyDialog;

// 0 when every file was installed or skipped, with the progress bar drawn
// at 100 at the end; 1 when a file's copy stopped early, leaving the files
// after it untouched.
int copyAllFiles(SetupRun &run, CopyDialog &dialog);

} // namespace setup
