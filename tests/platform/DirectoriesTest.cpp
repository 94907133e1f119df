/*
 * Checks where the platform's directories lie, as taken from HOME and the XDG variables, from
 * override objects and from the running program's own link, and how DOS paths map onto them.
 * Environment variables and overrides act beyond the code that sets them, so the tests hold both
 * in scoped objects, which undo their change in reverse order when the block ends.
 */
#include "platform/Directories.h"

#include "platform/Paths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Restores an environment variable that a case changes.
class Environment {
public:
    Environment(const char *name, const char *value) : name_(name)
    {
        // The old value is copied before the change, because setenv may overwrite the text that
        // getenv points to. A variable that was unset stays an empty optional and is unset again
        // at the end.
        if (const char *old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char *name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(Directories, FollowTheDesktopsPlaces)
{
    Environment home("HOME", "/home/anon/");
    {
        Environment data("XDG_DATA_HOME", nullptr);
        // A relative path in an XDG variable is ignored, so the settings file falls back to
        // .config below HOME. The slash at the end of HOME is dropped as well.
        Environment config("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(DirectoryPath(Directory::Windows), "/home/anon/.local/share");
        EXPECT_EQ(SystemSettingsFile(), "/home/anon/.config/win.ini");
    }
    Environment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DirectoryPath(Directory::Windows), "/data");
    // The system directory does not follow XDG_DATA_HOME: it stays below HOME while the Windows
    // directory moves to /data.
    EXPECT_EQ(DirectoryPath(Directory::System), "/home/anon/.local/lib");
    EXPECT_EQ(DirectoryPath(Directory::Home), "/home/anon");
}

TEST(Directories, ProgramDirectoryHoldsTheRunningProgram)
{
    // On Linux this link names the executable of the process that reads it.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(GetProgramDirectory(), self.parent_path());
}

TEST(Directories, OverridesNestAndGoAway)
{
    // Read before any override exists, to compare with once they have all gone.
    std::filesystem::path real = DirectoryPath(Directory::System);
    {
        testhook::DirectoryOverride outer(Directory::System, "/outer");
        {
            testhook::DirectoryOverride inner(Directory::System, "/inner/");
            // An override touches only its own directory, and for one directory the innermost
            // counts.
            testhook::DirectoryOverride other(Directory::Windows, "/win");
            EXPECT_EQ(DirectoryPath(Directory::System), "/inner");
            EXPECT_EQ(DirectoryPath(Directory::Windows), "/win");
        }
        EXPECT_EQ(DirectoryPath(Directory::System), "/outer");
    }
    EXPECT_EQ(DirectoryPath(Directory::System), real);
}

// A fresh account has neither ~/.local/lib nor ~/.local/share; files for
// them must still install.
TEST(Directories, SystemAndWindowsDirectoriesAreMadeWhenMissing)
{
    testsupport::TempDir home;
    Environment homeVariable("HOME", home.path().c_str());
    Environment data("XDG_DATA_HOME", nullptr);
    // The Get functions make the directory they return, missing parents included; DirectoryPath
    // only names it.
    EXPECT_EQ(GetSystemDirectory(), home / ".local/lib");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/lib"));
    EXPECT_EQ(GetWindowsDirectory(), home / ".local/share");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share"));

    testhook::DirectoryOverride deeper(Directory::Windows, home / "a/b/windows");
    EXPECT_TRUE(std::filesystem::is_directory(GetWindowsDirectory()));
    // Asking where a directory is makes nothing.
    testhook::DirectoryOverride elsewhere(Directory::System, home / "not/made");
    EXPECT_EQ(DirectoryPath(Directory::System), home / "not/made");
    // Looks at the topmost missing folder, so that a half-made path would show as well.
    EXPECT_FALSE(std::filesystem::exists(home / "not"));
}

TEST(NativePath, ReadsDosPathsAsPathsOfThisSystem)
{
    // A drive letter with its colon stands for the home directory, whichever letter it is:
    // "D:Forms" becomes /home/anon/Forms. A digit is no drive, so "1:\x" only has its backslash
    // turned. A tilde counts only alone or before a separator, so "~other/x" stays.
    testhook::DirectoryOverride home(Directory::Home, "/home/anon");
    struct Case {
        std::string_view dos, native;
    } cases[] = {
        {"C:\\VARNOLT\\VARNOLT.EXE", "/home/anon/VARNOLT/VARNOLT.EXE"},
        {"C:", "/home/anon"},
        {"c:\\", "/home/anon/"},
        {"D:Forms", "/home/anon/Forms"},
        {"~/Forms\\x", "/home/anon/Forms/x"},
        {"~\\Forms", "/home/anon/Forms"},
        {"~", "/home/anon"},
        {"~other/x", "~other/x"},
        {"/opt/Varnolt", "/opt/Varnolt"},
        {"Sub\\Dir", "Sub/Dir"},
        {"1:\\x", "1:/x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NativePath(c.dos), c.native) << c.dos;

    // With the root as home, joining must not double the slash: "/x", not "//x".
    testhook::DirectoryOverride root(Directory::Home, "/");
    EXPECT_EQ(NativePath("C:\\x"), "/x");
    EXPECT_EQ(NativePath("C:x"), "/x");
}
