#pragma once
// Writing one file's expanded bytes to its destination, block by block.

#include "setup/CopyItem.h"
#include "setup/SetupRun.h"

namespace setup {

class CopyDialog;

// Creates or truncates the destination and fills it in blocks of 2048
// bytes, moving the progress bar and handling one waiting message after
// each; at the end the destination takes the source's date and time.
// 0 when written, 1 when cancelled through the dialog (the destination stays
// as far as it was written), 2 after reporting a failure to read the source
// or to create or write the destination.
int copyBlocks(SetupRun &run, CopyDialog &dialog, const CopyItem &item);

} // namespace setup
