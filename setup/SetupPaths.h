#pragma once
// Where the installer finds its script and puts the plain settings file.

#include <string>

namespace setup {

// Directories end without a separator, except the source directory, which
// ends in '/' so that file names can be appended to it directly.
struct SetupPaths {
    std::string systemDirectory;
    std::string windowsDirectory;
    std::string sourceDirectory;
    std::string scriptPath;   // source directory + "TARN.XET"
    std::string settingsPath; // source directory + "SETUP.INI"
};

// The platform's directories, the installer's own directory as the source.
SetupPaths findSetupPaths();

} // namespace setup
