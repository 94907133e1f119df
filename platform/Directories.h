#pragma once
// The places Windows programs ask the system for, mapped onto a per-user
// POSIX desktop. A test can point each of them at a folder of its own.

#include <filesystem>

namespace platform {

enum class Directory {
    Home,          // $HOME, else the password database's entry
    Windows,       // $XDG_DATA_HOME, else ~/.local/share
    System,        // ~/.local/lib
    Program,       // the folder of the running executable
    Configuration, // $XDG_CONFIG_HOME, else ~/.config; holds win.ini
};

// The directory as it stands now; no trailing separator. Not created.
std::filesystem::path DirectoryPath(Directory which);

// On Windows these two always exist; here a fresh account may lack them, so
// they are made (with their parents) when missing. Where that fails the
// path is still given, and writing into it fails as it would.
std::filesystem::path GetWindowsDirectory();
std::filesystem::path GetSystemDirectory();
std::filesystem::path GetProgramDirectory();

// The system settings file, WIN.INI.
std::filesystem::path SystemSettingsFile();

namespace testhook {

// While one exists, `which` is `path`. Overrides nest: the newest one of a
// directory counts, and the one before it comes back when it goes.
class DirectoryOverride {
public:
    DirectoryOverride(Directory which, std::filesystem::path path);
    ~DirectoryOverride();
    DirectoryOverride(const DirectoryOverride &) = delete;
    DirectoryOverride &operator=(const DirectoryOverride &) = delete;

    Directory which() const { return which_; }
    const std::filesystem::path &path() const { return path_; }

private:
    Directory which_;
    std::filesystem::path path_;
};

} // namespace testhook
} // namespace platform
