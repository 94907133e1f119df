/*
 * Works out each directory afresh on every call, so changes to the environment and to overrides
 * take effect at once. DirectoryPath is the centre: the newest matching override wins, otherwise
 * unoverridden() consults the environment, the password database or /proc, and both results lose
 * their trailing separators. The public getters build on it, two of them also creating the folder.
 */
#include "platform/Directories.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {
namespace {

std::vector<const testhook::DirectoryOverride *> &overrides()
{
    // Pointers to live DirectoryOverride objects, not owned; each adds itself when constructed and
    // removes itself when destroyed, the newest at the back.
    static std::vector<const testhook::DirectoryOverride *> stack;
    return stack;
}

const testhook::DirectoryOverride *overrideFor(Directory which)
{
    const auto &stack = overrides();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->which() == which)
            return *it;
    return nullptr;
}

// XDG wants relative values ignored, as if the variable were unset.
std::filesystem::path fromEnvironment(const char *name, const char *fallbackUnderHome)
{
    const char *value = std::getenv(name);
    // An empty value fails this test too, as its first character is the terminating zero.
    if (value && *value == '/')
        return value;
    // Asks DirectoryPath, not homeDirectory(), so that an override of Home counts: with Home at
    // /tmp/t and XDG_DATA_HOME unset, Windows is /tmp/t/.local/share.
    return DirectoryPath(Directory::Home) / fallbackUnderHome;
}

std::filesystem::path homeDirectory()
{
    const char *home = std::getenv("HOME");
    if (home && *home)
        return home;
    // The entry lies in storage of the C library that later calls may overwrite; returning a path
    // copies the text out.
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::filesystem::path programDirectory()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the working directory stands in; if that cannot be found either, the
    // path is empty.
    if (error)
        return std::filesystem::current_path(error);
    return exe.parent_path();
}

std::filesystem::path unoverridden(Directory which)
{
    switch (which) {
    case Directory::Home:
        return homeDirectory();
    case Directory::Windows:
        return fromEnvironment("XDG_DATA_HOME", ".local/share");
    case Directory::System:
        return DirectoryPath(Directory::Home) / ".local/lib";
    case Directory::Program:
        return programDirectory();
    case Directory::Configuration:
        return fromEnvironment("XDG_CONFIG_HOME", ".config");
    }
    // Reached only for a value outside the enumeration. With no default label, compilers can warn
    // when a new enumerator lacks its case.
    return {};
}

// Callers append "/name"; "$HOME=/home/me/" must not give "//name".
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path)
{
    std::string text = path.string();
    // Stopping at one character keeps the root "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

std::filesystem::path DirectoryPath(Directory which)
{
    if (const testhook::DirectoryOverride *o = overrideFor(which))
        return withoutTrailingSeparator(o->path());
    return withoutTrailingSeparator(unoverridden(which));
}

namespace {

std::filesystem::path madeWhenMissing(Directory which)
{
    std::filesystem::path path = DirectoryPath(which);
    std::error_code error;
    // The overload with an error code does not throw when a folder cannot be made; the code is
    // dropped on purpose.
    std::filesystem::create_directories(path, error);
    return path;
}

} // namespace

std::filesystem::path GetWindowsDirectory() { return madeWhenMissing(Directory::Windows); }
std::filesystem::path GetSystemDirectory() { return madeWhenMissing(Directory::System); }
std::filesystem::path GetProgramDirectory() { return DirectoryPath(Directory::Program); }

std::filesystem::path SystemSettingsFile() { return DirectoryPath(Directory::Configuration) / "win.ini"; }

namespace testhook {

DirectoryOverride::DirectoryOverride(Directory which, std::filesystem::path path)
    : which_(which), path_(std::move(path))
{
    overrides().push_back(this);
}

DirectoryOverride::~DirectoryOverride()
{
    auto &stack = overrides();
    // Removes by address, not from the back, so overrides may end in any order.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

} // namespace testhook
} // namespace platform
