#include "setup/NotProperlyInstalled.h"

#include "platform/MessageBox.h"
#include "setup/SettingsFile.h"
#include "setup/SetupDialogs.h"

namespace setup {

void
notProperlyInstalled(const SetupRun &run)
{
    platform::MessageBeep(platform::Beep::Information);
    platform::MessageBox(nullptr,
                         withProductName("%s has not been properly installed.\n You may need to run "
                                         "Setup again in its entirety for proper operation.",
                                         run.settings.productName),
                         "Setup", platform::Icon::Information);
    discardSettingsFile(run.paths.settingsPath);
}

} // namespace setup
