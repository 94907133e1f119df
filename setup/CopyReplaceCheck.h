#pragma once
// Whether a file that is installed already gives way to the new one.

#include "setup/CopyItem.h"
#include "setup/SetupRun.h"

namespace setup {

class CopyDialog;

enum class Replacement {
    Copy,   // copy over the installed file
    Keep,   // leave it as it is
    Failed, // the rule could not be applied; the failure has been reported
};

// The entry's copy rule applied to the existing destination. Rule "V" reads
// the source to its end and opens it again, so `item.source` may change;
// where it cannot expand the source for reading its version, that is the
// installer's failure, not an older file.
Replacement replacesInstalledFile(const SetupRun &run, CopyDialog &dialog, const FileEntry &entry, CopyItem &item);

} // namespace setup
