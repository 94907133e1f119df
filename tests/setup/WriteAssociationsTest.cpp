#include "setup/WriteAssociations.h"

#include "platform/Directories.h"
#include "platform/MimeAssociations.h"
#include "platform/ProfileString.h"
#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace setup;
using platform::testhook::DirectoryOverride;

namespace {

class WriteAssociations : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    DirectoryOverride data{platform::Directory::Windows, dir / "data"};
    DirectoryOverride config{platform::Directory::Configuration, dir / "config"};
    DirectoryOverride home{platform::Directory::Home, dir / "home"};
    SetupRun run;

    std::string extension(const std::string &key) const
    {
        std::string value;
        platform::GetProfileString("Extensions", key, "<none>", value, 256);
        return value;
    }
    std::string defaultApplication(const std::string &type) const
    {
        std::string value;
        platform::GetPrivateProfileString("Default Applications", type, "<none>", value, 256,
                                          dir / "config" / "mimeapps.list");
        return value;
    }
};

} // namespace

TEST(AssociationValue, IsTheProgramsPathACaretAndTheExtension)
{
    struct Case {
        std::string destination, program, extension, expected;
    } cases[] = {
        {"C:\\FORMS", "VARNOLT.EXE", "att", "C:\\FORMS/VARNOLT.EXE ^.att"},
        {"C:", "VARNOLT.EXE", "DAT", "C:/VARNOLT.EXE ^.DAT"},
        {"D:\\A\\B", "BIN\\V.EXE", "x", "D:\\A\\B/BIN\\V.EXE ^.x"},
        {"C:\\FORMS", "", "att", "C:\\FORMS/ ^.att"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(associationValue(c.destination, {c.extension, c.program}), c.expected);
}

TEST_F(WriteAssociations, EntriesGoToWinIniAndToTheDesktop)
{
    run.settings.destinationDirectory = "C:\\FORMS";
    run.associations = {{"att", "VARNOLT.EXE"}, {"DAT", "VARNOLT.EXE"}};
    platform::WriteProfileString("Extensions", "txt", "notepad.exe ^.txt");
    writeAssociations(run);

    EXPECT_EQ(extension("att"), "C:\\FORMS/VARNOLT.EXE ^.att");
    EXPECT_EQ(extension("DAT"), "C:\\FORMS/VARNOLT.EXE ^.DAT");
    EXPECT_EQ(extension("txt"), "notepad.exe ^.txt");

    for (std::string ext : {"att", "dat"}) {
        SCOPED_TRACE(ext);
        const std::string type = platform::ExtensionMimeType(ext);
        const std::string stem = "win-ini-extension-" + ext;
        EXPECT_EQ(defaultApplication(type), stem + ".desktop;");
        const std::string xml = testsupport::readBytes(dir / "data" / "mime" / "packages" / (stem + ".xml"));
        EXPECT_NE(xml.find("<glob pattern=\"*." + ext + "\"/>"), std::string::npos);
        const auto entry = testsupport::readDesktopEntry(dir / "data" / "applications" / (stem + ".desktop"));
        EXPECT_EQ(entry.values.at("MimeType"), type + ";");
        auto exec = testsupport::parseExec(entry.values.at("Exec"));
        ASSERT_TRUE(exec);
        EXPECT_EQ(exec->arguments, std::vector<std::string>{(dir / "home").string() + "/FORMS/VARNOLT.EXE"});
    }
    EXPECT_EQ(defaultApplication(platform::ExtensionMimeType("txt")), "<none>");
}

TEST_F(WriteAssociations, AnEntryWinIniRefusesIsNotRegistered)
{
    run.settings.destinationDirectory = "C:\\FORMS";
    run.associations = {{"[x", "VARNOLT.EXE"}, {"a*", "VARNOLT.EXE"}, {"ok", "VARNOLT.EXE"}};
    writeAssociations(run);
    EXPECT_EQ(extension("[x"), "<none>");
    EXPECT_EQ(extension("a*"), "C:\\FORMS/VARNOLT.EXE ^.a*");
    EXPECT_EQ(extension("ok"), "C:\\FORMS/VARNOLT.EXE ^.ok");
    for (const auto &file : testsupport::filesBelow(dir / "data")) {
        const std::string name = file.filename().string();
        EXPECT_EQ(name.find_first_of("*[/"), std::string::npos) << name;
    }
    EXPECT_EQ(defaultApplication(platform::ExtensionMimeType("ok")), "win-ini-extension-ok.desktop;");
}
