/*
 * Runs createSubdirectories against a temporary directory that stands in for home, which the
 * destination paths reach through the prefix C:, and then looks at the file system. Both tests put
 * entries that must fail before a good one, so a run that gave up at the first failure would be
 * noticed by the missing last directory.
 */
#include "setup/CreateSubdirectories.h"

#include "platform/Directories.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace setup;
namespace fs = std::filesystem;

TEST(CreateSubdirectories, OneLevelEachFailureIgnored)
{
    testsupport::TempDir home;
    platform::testhook::DirectoryOverride homeOverride(platform::Directory::Home, home.path());
    fs::create_directories(home / "DEST/THERE");
    home.write("DEST/FILE", "x");

    SetupRun run;
    run.settings.destinationDirectory = "C:\\DEST";
    run.directories = {{"BIN"}, {"THERE"}, {"FILE"}, {"NO\\DEEPER"}, {"DATA"}};
    createSubdirectories(run);

    EXPECT_TRUE(fs::is_directory(home / "DEST/BIN"));
    EXPECT_TRUE(fs::is_directory(home / "DEST/THERE"));
    EXPECT_TRUE(fs::is_regular_file(home / "DEST/FILE"));
    EXPECT_FALSE(fs::exists(home / "DEST/NO"));
    EXPECT_TRUE(fs::is_directory(home / "DEST/DATA")); // the failures before it did not stop it

    // The destination itself is absent here, and it must not be made as a side effect of making
    // its subdirectories.
    run.settings.destinationDirectory = "C:\\MISSING";
    createSubdirectories(run);
    EXPECT_FALSE(fs::exists(home / "MISSING"));
}

TEST(CreateSubdirectories, ANameThatGoesUpMakesNothing)
{
    testsupport::TempDir home;
    platform::testhook::DirectoryOverride homeOverride(platform::Directory::Home, home.path());
    fs::create_directories(home / "A/DEST");

    SetupRun run;
    run.settings.destinationDirectory = "C:\\A\\DEST";
    // From A/DEST the first entry would land at ESC directly under home and the third at A/UP, so
    // both kinds of separator are tried.
    run.directories = {{"..\\..\\ESC"}, {".."}, {"../UP"}, {"KEPT"}};
    createSubdirectories(run);

    EXPECT_FALSE(fs::exists(home / "ESC"));
    EXPECT_FALSE(fs::exists(home / "A/UP"));
    EXPECT_TRUE(fs::is_directory(home / "A/DEST/KEPT"));
}
