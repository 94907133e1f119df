// The installation folder the build lays out for Varnolt itself: its script
// deciphers and reads as meant, and every file it lists is there to install.

#include "platform/LZExpand.h"
#include "platform/MessageBox.h"
#include "setup/DecipherScript.h"
#include "setup/ReadApplicationSettings.h"
#include "setup/ReadFileLists.h"
#include "setup/ReadIconList.h"
#include "setup/ReadAssociationList.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Distribution, ItsScriptListsFilesThatAreThere)
{
    testsupport::TempDir dir;
    const std::filesystem::path out = dir / "distribution";
    // A small stand-in for the program keeps the test quick.
    const std::filesystem::path program = dir.write("varnolt", std::string(5000, 'v') + "end of the program");
    // Runs the same cmake script as the build, in a process of its own. The definitions come
    // before -P because cmake handles its arguments in order and the script would not see later
    // ones. Only standard output is dropped, so error messages still reach the test's log.
    const std::string command = std::string("cmake") + " -DSETUP=" + SETUP_PROGRAM + " -DVARNOLT=" + program.string()
                                + " -DENCIPHER=" + ENCIPHER_TOOL + " -DSOURCE=" + DISTRIBUTION_SOURCE + " -DOUT="
                                + out.string() + " -P " + DISTRIBUTION_SOURCE + "/MakeDistribution.cmake > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Filled in by hand and not by findSetupPaths, so that all three paths lie in the folder just
    // laid out. The directory ends in a slash because the file names are simply appended to it.
    setup::SetupPaths paths;
    paths.sourceDirectory = out.string() + "/";
    paths.scriptPath = paths.sourceDirectory + "TARN.XET";
    paths.settingsPath = paths.sourceDirectory + "SETUP.INI";
    platform::testhook::Recorder boxes;
    // Must come before the readers below: it writes the SETUP.INI that each of them is given.
    ASSERT_EQ(setup::decipherScript(paths), 0);
    EXPECT_TRUE(boxes.shown.empty());

    setup::SetupSettings settings;
    std::vector<setup::DirectoryEntry> directories;
    std::vector<setup::FileEntry> files;
    setup::readApplicationSettings(paths.settingsPath, settings, directories);
    setup::readFileLists(paths.settingsPath, directories, files);
    EXPECT_EQ(settings.productName, "Varnolt");
    EXPECT_EQ(settings.readmeName, "README.TXT");
    EXPECT_GT(settings.spaceRequired, 5000u);
    // Stops the test on a wrong count, because the third entry is read by its index below.
    ASSERT_EQ(files.size(), 4u);
    for (const setup::FileEntry &file : files)
        EXPECT_TRUE(std::filesystem::exists(out / file.sourceName)) << file.sourceName;
    // The menu item's image, installed beside the program like any file.
    EXPECT_EQ(files[2].sourceName, "VARNOLT.PNG");
    EXPECT_EQ(files[2].destination, setup::DestinationKind::DestinationDirectory);
    // These eight bytes are the signature every PNG file starts with, so an empty or wrongly
    // generated image would fail here.
    EXPECT_EQ(testsupport::readBytes(out / "VARNOLT.PNG").substr(0, 8), "\x89PNG\r\n\x1a\n");

    // The program goes in compressed, and comes out under its own name.
    const std::filesystem::path compressed = out / "VARNOLT";
    // The signature of the compressed format; a program copied as it is would start with the
    // letter v.
    EXPECT_EQ(testsupport::readBytes(compressed).substr(0, 4), "SZDD");
    std::string expanded;
    ASSERT_GT(platform::GetExpandedName(compressed.string(), expanded), 0);
    EXPECT_EQ(expanded, compressed.string());
    const int source = platform::LZOpenFile(compressed.string());
    ASSERT_GT(source, 0);
    // The buffer is larger than the 5018 bytes expected, so one read can take the whole program
    // and the second read, asking for a single byte more, must find the end.
    std::string bytes(8192, '\0');
    const int got = platform::LZRead(source, bytes.data(), int(bytes.size()));
    EXPECT_EQ(platform::LZRead(source, bytes.data() + got, 1), 0) << "the recorded length is the program's";
    platform::LZClose(source);
    ASSERT_GT(got, 0);
    // The distinct text after the long run of one letter shows that the end of the program
    // survived the compression, which a count of equal bytes would not.
    EXPECT_EQ(bytes.substr(0, std::size_t(got)), std::string(5000, 'v') + "end of the program");
    EXPECT_NE(std::filesystem::status(compressed).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none)
        << "installed programs take the execute bits of their source";

    std::vector<setup::IconEntry> icons;
    setup::readIconList(paths.settingsPath, settings.destinationDirectory, icons);
    ASSERT_EQ(icons.size(), 1u);
    // Only the last part of the path is compared, as the directory before it depends on the
    // destination the settings propose.
    EXPECT_EQ(std::filesystem::path(icons[0].commandLine).filename(), "VARNOLT") << "the installed name";
}

} // namespace
