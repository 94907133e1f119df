/*
 * Shows the same message for each failure, so only the code in the caption tells one cause from
 * another.
 */
#include "setup/CopyFailure.h"

#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"

#include <string>

namespace setup {

void reportCopyFailure(CopyDialog &dialog, int code)
{
    const std::string caption = "Setup Error " + std::to_string(code);
    platform::Report(dialog.window(), {"Error writing file, you may need to run Setup again for a proper installation",
                                       caption, platform::Icon::Stop});
}

} // namespace setup
