#pragma once
// The destination dialog: the directory to install to, created on Continue.

#include "setup/SetupDialogs.h"

namespace setup {

extern const DialogTemplate DLG_INSTALLTO;

// The edit field of the destination directory.
inline constexpr int destinationField = 101;

// Continue makes the typed directory (less one trailing backslash) the
// destination, creates it and its subdirectories and ends the dialog with
// 0; where the directory cannot be had the dialog stays. A confirmed Exit
// ends it with 1.
bool INSTALLTODLGPROC(SetupDialog &dialog, DialogMessage message, int id);

} // namespace setup
