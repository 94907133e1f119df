#include "platform/Directories.h"

#include "platform/Paths.h"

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
        if (const char *old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char *name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(Directories, FollowTheDesktopsPlaces)
{
    Environment home("HOME", "/home/anon/");
    {
        Environment data("XDG_DATA_HOME", nullptr);
        Environment config("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(GetWindowsDirectory(), "/home/anon/.local/share");
        EXPECT_EQ(SystemSettingsFile(), "/home/anon/.config/win.ini");
    }
    Environment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(GetWindowsDirectory(), "/data");
    EXPECT_EQ(GetSystemDirectory(), "/home/anon/.local/lib");
    EXPECT_EQ(DirectoryPath(Directory::Home), "/home/anon");
}

TEST(Directories, ProgramDirectoryHoldsTheRunningProgram)
{
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(GetProgramDirectory(), self.parent_path());
}

TEST(Directories, OverridesNestAndGoAway)
{
    std::filesystem::path real = GetSystemDirectory();
    {
        testhook::DirectoryOverride outer(Directory::System, "/outer");
        {
            testhook::DirectoryOverride inner(Directory::System, "/inner/");
            testhook::DirectoryOverride other(Directory::Windows, "/win");
            EXPECT_EQ(GetSystemDirectory(), "/inner");
            EXPECT_EQ(GetWindowsDirectory(), "/win");
        }
        EXPECT_EQ(GetSystemDirectory(), "/outer");
    }
    EXPECT_EQ(GetSystemDirectory(), real);
}

TEST(NativePath, ReadsDosPathsAsPathsOfThisSystem)
{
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

    testhook::DirectoryOverride root(Directory::Home, "/");
    EXPECT_EQ(NativePath("C:\\x"), "/x");
    EXPECT_EQ(NativePath("C:x"), "/x");
}
