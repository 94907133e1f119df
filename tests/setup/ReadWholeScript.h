#pragma once
// Everything the installer reads from a plain script, in the order it reads
// it, for tests that check a script end to end.

#include "setup/ReadApplicationSettings.h"
#include "setup/ReadAssociationList.h"
#include "setup/ReadFileLists.h"
#include "setup/ReadIconList.h"
#include "setup/SetupSettings.h"

#include <string>
#include <vector>

namespace testsupport {

struct WholeScript {
    setup::SetupSettings settings;
    std::vector<setup::DirectoryEntry> directories;
    std::vector<setup::FileEntry> files;
    std::vector<setup::IconEntry> icons;
    std::vector<setup::AssociationEntry> associations;
};

// The icons' paths are under the script's own destination directory.
inline WholeScript ReadWholeScript(const std::string &settingsPath)
{
    WholeScript script;
    setup::readApplicationSettings(settingsPath, script.settings, script.directories);
    setup::readFileLists(settingsPath, script.directories, script.files);
    setup::readIconList(settingsPath, script.settings.destinationDirectory, script.icons);
    setup::readAssociationList(settingsPath, script.associations);
    return script;
}

} // namespace testsupport
