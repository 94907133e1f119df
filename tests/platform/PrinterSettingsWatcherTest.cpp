#include "platform/PrinterSettingsWatcher.h"

#include "platform/DefaultPrinter.h"
#include "platform/Directories.h"
#include "platform/ProfileString.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// An environment variable set for as long as it lives.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : name_(name)
    {
        if (const char *was = std::getenv(name))
            was_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    std::optional<std::string> was_;
};

std::string DeviceValue()
{
    std::string value;
    platform::GetProfileString("windows", "device", "", value, 256);
    return value;
}

TEST(PrinterSettingsWatcher, KeepsTheDeviceLineAndAnnouncesOnlyChanges)
{
    testsupport::TempDir dir;
    platform::testhook::DirectoryOverride config(platform::Directory::Configuration, dir.path());
    std::vector<std::string> notices;
    platform::PrinterSettingsWatcher watcher([&](const std::string &s) { notices.push_back(s); }, nullptr, 0);

    const std::string line = platform::DeviceLine(platform::DefaultPrinterNames());
    EXPECT_TRUE(watcher.Check());
    EXPECT_EQ(DeviceValue(), line);
    EXPECT_FALSE(watcher.Check()) << "nothing changed";

    platform::WriteProfileString("windows", "device", "Gone,cups,Gone");
    EXPECT_TRUE(watcher.Check());
    EXPECT_EQ(DeviceValue(), line);
    EXPECT_EQ(notices, (std::vector<std::string>{"windows", "windows"}));
}

// A device line longer than a profile string is usually read back with (a
// printer file deep in the home folder) is still the same line the next time:
// it had been written and announced again at every look, and each notice
// made a new printer object, without the choices of Print Setup.
TEST(PrinterSettingsWatcher, ALongDeviceLineIsAnnouncedOnce)
{
    testsupport::TempDir dir;
    platform::testhook::DirectoryOverride config(platform::Directory::Configuration, dir.path());
    std::filesystem::path home = dir.path();
    while (home.string().size() < 300)
        home /= std::string(60, 'h');
    std::filesystem::create_directories(home);
    platform::testhook::DirectoryOverride homeFolder(platform::Directory::Home, home);
    const ScopedEnv server("CUPS_SERVER", (dir.path() / "no-cups.sock").string());
    const ScopedEnv documents("HOME", home.string());
    std::vector<std::string> notices;
    platform::PrinterSettingsWatcher watcher([&](const std::string &s) { notices.push_back(s); }, nullptr, 0);

    const std::string line = platform::DeviceLine(platform::DefaultPrinterNames());
    ASSERT_GT(line.size(), 300u);
    EXPECT_TRUE(watcher.Check());
    EXPECT_FALSE(watcher.Check()) << "nothing changed";
    EXPECT_EQ(notices, (std::vector<std::string>{"windows"}));
}

} // namespace
