#include "setup/CopyDiskPrompt.h"

#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"

#include <filesystem>
#include <system_error>

namespace setup {

bool waitForSourceDisk(CopyDialog &dialog, const FileEntry &entry, const std::string &sourcePath)
{
    const std::string text =
        "Please insert disk #" + std::to_string(entry.disk) + ", or the disk containing " + entry.sourceName;
    // Asked again, the prompt says that the file is still not there and how
    // to stop, so that OK is not pressed without end for a file that is
    // nowhere.
    const std::string again = text + "\n\n" + entry.sourceName + " is still not in "
                              + std::filesystem::path(sourcePath).parent_path().string()
                              + ". Choose Cancel to stop Setup.";
    bool asked = false;
    std::error_code unknown;
    while (!std::filesystem::exists(sourcePath, unknown)) {
        // A path the system can never find (a name too long, a loop of
        // links, a folder that may not be searched) is for no disk to
        // mend: the open that follows fails and reports it.
        if (unknown)
            return true;
        platform::MessageBeep(platform::Beep::Default);
        if (platform::MessageBox(dialog.window(), asked ? again : text, "New Disk Needed", platform::Icon::Stop,
                                 platform::Buttons::OkCancel)
            == platform::Answer::Cancel)
            return false;
        asked = true;
    }
    return true;
}

} // namespace setup
