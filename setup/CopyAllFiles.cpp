/*
 * Runs copyOneFile over the script's list until one returns non-zero, folding cancelled (1) and
 * failed (2) into 1.
 */
#include "setup/CopyAllFiles.h"

#include "setup/CopyDialog.h"
#include "setup/CopyOneFile.h"

namespace setup {

int copyAllFiles(SetupRun &run, CopyDialog &dialog)
{
    for (const FileEntry &entry : run.files) {
        if (copyOneFile(run, dialog, entry) != 0)
            return 1;
    }
    run.progressPercent = 100;
    dialog.drawProgress(100);
    return 0;
}

} // namespace setup
