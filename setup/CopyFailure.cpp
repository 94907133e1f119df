#include "setup/CopyFailure.h"

#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"

#include <string>

namespace setup {

void
reportCopyFailure(CopyDialog &dialog, int code)
{
    platform::MessageBeep(platform::Beep::Stop);
    platform::MessageBox(dialog.window(),
                         "Error writing file, you may need to run Setup again for a proper installation",
                         "Setup Error " + std::to_string(code), platform::Icon::Stop, platform::Buttons::Ok);
}

} // namespace setup
