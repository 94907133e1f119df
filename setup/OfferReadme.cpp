/*
 * Builds the paths of Notepad and the readme, asks the user, and starts the one with the other on
 * Yes.
 */
#include "setup/OfferReadme.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ShellExecute.h"

namespace setup {

std::string notepadPath(const std::string &windowsDirectory)
{
    std::string path = windowsDirectory;
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    return path + "NOTEPAD.EXE";
}

void offerReadme(const SetupRun &run)
{
    const SetupSettings &settings = run.settings;
    // Both paths may mix the two separators at this point; they pass through NativePath before
    // use.
    const std::string notepad = platform::NativePath(notepadPath(run.paths.windowsDirectory));
    const std::string readme = platform::NativePath(settings.destinationDirectory + "/" + settings.readmeName);
    const std::string question =
        settings.productName + " has been successfully installed.\nDo you wish to view " + settings.readmeName + "?";
    // Every answer but Yes returns without starting anything.
    if (platform::MessageBox(nullptr, question, settings.readmeName, platform::Icon::Question, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    platform::ShellExecute(nullptr, std::nullopt, notepad, readme, std::nullopt, platform::SW_SHOWNORMAL);
}

} // namespace setup
