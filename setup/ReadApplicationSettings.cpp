#include "setup/ReadApplicationSettings.h"

#include "setup/ScriptFields.h"
#include "setup/SettingsFile.h"

namespace setup {

void readApplicationSettings(const std::string &settingsPath, SetupSettings &settings,
                             std::vector<DirectoryEntry> &directories)
{
    const char *section = "Application";
    settings.productName = settingsValue(settingsPath, section, "Name", "Setup", productNameWidth + 1);
    settings.spaceRequired =
        static_cast<std::uint32_t>(toLong32(settingsValue(settingsPath, section, "SpaceRequired", "1000000", 81)));
    settings.destinationDirectory =
        std::string(withoutTrailingSeparator(settingsValue(settingsPath, section, "Directory", "C:\\", pathWidth + 1)));
    settings.groupName =
        settingsValue(settingsPath, section, "Group Description", settings.productName, groupNameWidth + 1);
    // A group without a name cannot be made, and its items would be lost
    // without a word: an empty value counts as none.
    if (settings.groupName.empty())
        settings.groupName = cutTo(settings.productName.empty() ? "Setup" : settings.productName, groupNameWidth);
    settings.readmeName = settingsValue(settingsPath, section, "ReadMe", noReadme, readmeNameWidth + 1);

    // Only the names count; the values of [Directories] are never read.
    for (const std::string &key : settingsKeys(settingsPath, "Directories", 4097))
        directories.push_back({std::string(withoutTrailingSeparator(key))});
}

} // namespace setup
