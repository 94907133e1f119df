#include "platform/PrinterSettingsWatcher.h"

#include "platform/DefaultPrinter.h"
#include "platform/Directories.h"
#include "platform/ProfileString.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

} // namespace
