#pragma once
// The readme question at the end of a successful installation.

#include "setup/SetupRun.h"

#include <string>

namespace setup {

// The Windows directory, a separator unless it ends in one, "NOTEPAD.EXE".
std::string notepadPath(const std::string &windowsDirectory);

// Asks "%s has been successfully installed.\nDo you wish to view %s?"
// (product name, readme name; caption the readme name, question icon, Yes
// and No, no owner, no beep). On Yes Notepad is started with the readme in
// the destination directory; the outcome is not examined. The caller leaves
// this out where the readme name is "NOREADME".
void offerReadme(const SetupRun &run);

} // namespace setup
