#pragma once
// The welcome dialog: Continue goes on, Exit leaves after the question.

#include "setup/SetupDialogs.h"

namespace setup {

extern const DialogTemplate DLG_WELCOME;

// Ends the dialog with 0 for Continue, with 1 for a confirmed Exit.
bool WELCOMEDLGPROC(SetupDialog &dialog, DialogMessage message, int id);

} // namespace setup
