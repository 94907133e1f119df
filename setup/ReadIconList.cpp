#include "setup/ReadIconList.h"

#include "setup/ScriptFields.h"
#include "setup/SettingsFile.h"

namespace setup {

void readIconList(const std::string &settingsPath, const std::string &destinationDirectory,
                  std::vector<IconEntry> &icons)
{
    for (const std::string &key : settingsKeys(settingsPath, "Icons", 4097)) {
        // Room for a whole description and an icon name behind it: with
        // room for the description alone, a long one would cut the icon's name.
        std::string value = settingsValue(settingsPath, "Icons", key, "", 129);
        std::vector<std::string_view> fields = splitFields(value);

        IconEntry entry;
        if (fields.size() > 0)
            entry.description = cutTo(fields[0], descriptionWidth);
        // The destination may fill all its 130 characters: a path cut to
        // them would name a program and an icon that are not there.
        entry.commandLine = destinationDirectory + "/" + key;
        if (fields.size() > 1)
            entry.iconPath = destinationDirectory + "/" + std::string(fields[1]);
        else
            entry.iconPath = entry.commandLine;
        icons.push_back(std::move(entry));
    }
}

} // namespace setup
