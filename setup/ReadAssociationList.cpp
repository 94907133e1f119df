/*
 * Turns each key of [Associations] into an entry appended to the caller's list, cutting the key to
 * the extension width and its value to programNameWidth characters.
 */
#include "setup/ReadAssociationList.h"

#include "setup/ScriptFields.h"
#include "setup/SettingsFile.h"

namespace setup {

void readAssociationList(const std::string &settingsPath, std::vector<AssociationEntry> &associations)
{
    for (const std::string &key : settingsKeys(settingsPath, "Associations", 256)) {
        associations.push_back(
            {cutTo(key, extensionWidth), settingsValue(settingsPath, "Associations", key, "", programNameWidth + 1)});
    }
}

} // namespace setup
