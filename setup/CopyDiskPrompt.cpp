#include "setup/CopyDiskPrompt.h"

#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"

#include <filesystem>
#include <system_error>

namespace setup {

bool
waitForSourceDisk(CopyDialog &dialog, const FileEntry &entry, const std::string &sourcePath)
{
    const std::string text = "Please insert disk #" + std::to_string(entry.disk) + ", or the disk containing "
                             + entry.sourceName;
    std::error_code unknown;
    while (!std::filesystem::exists(sourcePath, unknown)) {
        platform::MessageBeep(platform::Beep::Default);
        if (platform::MessageBox(dialog.window(), text, "New Disk Needed", platform::Icon::Stop,
                                 platform::Buttons::OkCancel)
            == platform::Answer::Cancel)
            return false;
    }
    return true;
}

} // namespace setup
