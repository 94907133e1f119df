/*
 * Collects the platform's directories and derives the script and settings paths from the program's
 * own directory.
 */
#include "setup/SetupPaths.h"

#include "platform/Directories.h"

namespace setup {

SetupPaths findSetupPaths()
{
    SetupPaths paths;
    paths.systemDirectory = platform::GetSystemDirectory().string();
    paths.windowsDirectory = platform::GetWindowsDirectory().string();
    paths.sourceDirectory = platform::GetProgramDirectory().string();
    // The separator must be in place before the names are appended; a root "/" stays single.
    if (!paths.sourceDirectory.ends_with('/'))
        paths.sourceDirectory += '/';
    paths.scriptPath = paths.sourceDirectory + "TARN.XET";
    paths.settingsPath = paths.sourceDirectory + "SETUP.INI";
    return paths;
}

} // namespace setup
