/*
 * Fills the product name into a fixed message, reports it and then discards the settings file.
 */
#include "setup/NotProperlyInstalled.h"

#include "platform/MessageBox.h"
#include "setup/SettingsFile.h"
#include "setup/SetupDialogs.h"

#include <string>

namespace setup {

void notProperlyInstalled(const SetupRun &run)
{
    // The name comes from the settings in memory, so they must be filled before this call.
    const std::string text = withProductName("%s has not been properly installed.\n You may need to run "
                                             "Setup again in its entirety for proper operation.",
                                             run.settings.productName);
    platform::Report(nullptr, {text, "Setup", platform::Icon::Information});
    discardSettingsFile(run.paths.settingsPath);
}

} // namespace setup
