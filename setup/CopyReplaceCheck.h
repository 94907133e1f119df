#pragma once
// Whether a file that is installed already gives way to the new one.

#include "setup/CopyItem.h"
#include "setup/SetupRun.h"

namespace setup {

class CopyDialog;

// The entry's copy rule applied to the existing destination: true to copy
// over it, false to keep it. Rule "V" reads the source to its end and opens
// it again, so `item.source` may change.
bool replacesInstalledFile(const SetupRun &run, CopyDialog &dialog, const FileEntry &entry, CopyItem &item);

} // namespace setup
