#pragma once
// The installer's main flow, from the script to the exit code.

#include "setup/CopyDialog.h"
#include "setup/SetupPaths.h"
#include "setup/SetupRun.h"

#include <functional>

namespace setup {

// The steps that lie outside the flow; the program fills them with the copy
// and the closing steps, a test with its own.
struct SetupSteps {
    std::function<int(SetupRun &, CopyDialog &)> copyAllFiles; // nonzero: stopped early
    std::function<void(const SetupRun &)> writeAssociations;
    std::function<int(const SetupRun &)> createProgramGroup; // nonzero: no group
    std::function<void(const SetupRun &)> offerReadme;
};

// The installer's exit codes.
enum : int {
    setupCompleted = 0,
    setupLeftAtWelcome = 1, // also every failure before the background window
    setupLeftAtDestination = 2,
    setupCopyStopped = 3,
    setupGroupFailed = 4,
};

// Deciphers and reads the script, shows the background window and runs the
// welcome, destination and copy dialogs and the closing steps. Returns the
// exit code. Needs a QApplication.
int setupMain(const SetupPaths &paths, const SetupSteps &steps);

} // namespace setup
