#pragma once
// The copy's one failure report: a file that could not be read, or whose
// destination could not be made or written.

namespace setup {

class CopyDialog;

// A stop beep and the "Setup Error" box, owned by the copy dialog, showing
// the expansion library's negative code.
void reportCopyFailure(CopyDialog &dialog, int code);

} // namespace setup
