/*
 * Registers file extensions and checks what that leaves on disk: a MIME package for a new type, a
 * desktop entry for the program and a default-application line in mimeapps.list. Overrides send
 * the data, configuration and home folders into a temporary one, where the tests read the results
 * back. The Exec line is parsed rather than compared as text, so the checks concern the program
 * path it yields and not the way it is quoted.
 */
#include "platform/MimeAssociations.h"

#include "platform/Directories.h"
#include "platform/ProfileString.h"
#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QStandardPaths>

using namespace platform;
using testhook::DirectoryOverride;

namespace {

class MimeAssociations : public ::testing::Test {
protected:
    // Declared first because the overrides below take their paths from it; members are destroyed
    // in reverse, so the overrides end before the folder does.
    testsupport::TempDir dir;
    DirectoryOverride data{Directory::Windows, dir / "data"};
    DirectoryOverride config{Directory::Configuration, dir / "config"};
    DirectoryOverride home{Directory::Home, dir / "home"};

    std::filesystem::path package(const std::string &ext) const
    {
        return dir / "data" / "mime" / "packages" / ("win-ini-extension-" + ext + ".xml");
    }
    std::filesystem::path entry(const std::string &ext) const
    {
        return dir / "data" / "applications" / ("win-ini-extension-" + ext + ".desktop");
    }
    // A missing file or key gives the empty default, which lets a test show that no line was
    // written for a type.
    std::string defaultApplication(const std::string &type) const
    {
        std::string value;
        GetPrivateProfileString("Default Applications", type, "", value, 256, dir / "config" / "mimeapps.list");
        return value;
    }
};

} // namespace

TEST_F(MimeAssociations, AnExtensionOpensWithItsProgram)
{
    ASSERT_TRUE(RegisterExtension("ATT", "C:\\FORMS/VARNOLT.EXE ^.ATT"));

    // The extension was given as ATT; the type, the glob and the file names all use lower case.
    EXPECT_EQ(ExtensionMimeType("ATT"), "application/x-extension-att");
    const std::string xml = testsupport::readBytes(package("att"));
    EXPECT_NE(xml.find("<mime-type type=\"application/x-extension-att\">"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.att\"/>"), std::string::npos);

    const testsupport::ReadEntry desktop = testsupport::readDesktopEntry(entry("att"));
    EXPECT_TRUE(desktop.badLines.empty());
    EXPECT_EQ(desktop.values.at("Type"), "Application");
    EXPECT_EQ(desktop.values.at("MimeType"), "application/x-extension-att;");
    EXPECT_EQ(desktop.values.at("NoDisplay"), "true");
    EXPECT_EQ(desktop.values.at("Name"), "VARNOLT.EXE");
    auto exec = testsupport::parseExec(desktop.values.at("Exec"));
    ASSERT_TRUE(exec);
    EXPECT_EQ(exec->arguments, std::vector<std::string>{(dir / "home").string() + "/FORMS/VARNOLT.EXE"});
    EXPECT_EQ(exec->fieldCodes, std::vector<std::string>{"%f"});

    EXPECT_EQ(defaultApplication("application/x-extension-att"), "win-ini-extension-att.desktop;");
}

TEST_F(MimeAssociations, TheDesktopsDatabaseKnowsTheGlob)
{
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(RegisterExtension("dat", "C:\\FORMS/VARNOLT.EXE ^.dat"));
    // update-mime-database builds globs2 from the packages, so the glob can be found here only if
    // registering also ran that tool.
    const std::string globs = testsupport::readBytes(dir / "data" / "mime" / "globs2");
    // A line of globs2 is weight, type and glob; starting the search at the colon leaves the
    // weight open.
    EXPECT_NE(globs.find(":application/x-extension-dat:*.dat"), std::string::npos) << globs;
}

// A type of our own for "*.txt" would tie with, or lose to, the desktop's
// text/plain, and nothing would change; WIN.INI's line took over every
// .txt file.
TEST_F(MimeAssociations, AKnownExtensionMakesTheProgramTheDefaultOfItsType)
{
    struct Case {
        std::string extension, type;
    } cases[] = {{"TXT", "text/plain"}, {"htm", "text/html"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        // This has to be asked before registering: without the desktop's database the type is
        // unknown and the extension could not be matched to it.
        if (!QMimeDatabase().mimeTypeForName(QString::fromStdString(c.type)).isValid())
            GTEST_SKIP() << "the desktop's MIME database is not installed";
        ASSERT_TRUE(RegisterExtension(c.extension, "C:\\FORMS/VARNOLT.EXE ^." + c.extension));
        const std::string ext = c.extension == "TXT" ? "txt" : c.extension;
        EXPECT_FALSE(std::filesystem::exists(package(ext)));
        const testsupport::ReadEntry desktop = testsupport::readDesktopEntry(entry(ext));
        EXPECT_EQ(desktop.values.at("MimeType"), c.type + ";");
        EXPECT_EQ(defaultApplication(c.type), "win-ini-extension-" + ext + ".desktop;");
        // The extension's private type must not get a default as well; only the known type points
        // to the program.
        EXPECT_EQ(defaultApplication(ExtensionMimeType(ext)), "");
    }
}

// The file type's entry shows the program's image, not the program file,
// which no icon loader reads.
TEST_F(MimeAssociations, TheEntryShowsTheImageBesideTheProgram)
{
    // The same extension is registered three times, each time with one more file in place, so
    // every call must write the entry anew from what is there now.
    ASSERT_TRUE(RegisterExtension("att", "C:\\FORMS/VARNOLT ^.att"));
    EXPECT_EQ(testsupport::readDesktopEntry(entry("att")).values.count("Icon"), 0u) << "no program there";

    std::filesystem::create_directories(dir / "home" / "FORMS");
    // The seven bytes are the start of an ELF header. The literal is split because E is a hex
    // digit and would join \x7f.
    dir.write("home/FORMS/VARNOLT", std::string("\x7f"
                                                "ELF\x02\x01\x01",
                                                7));
    ASSERT_TRUE(RegisterExtension("att", "C:\\FORMS/VARNOLT ^.att"));
    EXPECT_EQ(testsupport::readDesktopEntry(entry("att")).values.count("Icon"), 0u) << "no image beside it";

    dir.write("home/FORMS/VARNOLT.PNG", "png");
    ASSERT_TRUE(RegisterExtension("att", "C:\\FORMS/VARNOLT ^.att"));
    EXPECT_EQ(testsupport::readDesktopEntry(entry("att")).values.at("Icon"),
              (dir / "home" / "FORMS" / "VARNOLT.PNG").string());
}

TEST_F(MimeAssociations, TheProgramIsWhatStandsBeforeTheDocument)
{
    // The cases cover a blank inside the path, no document at all, several blanks before it, and
    // the characters $, `, " and %, which have a meaning of their own in an Exec line and must
    // survive the round trip.
    struct Case {
        std::string command, program;
    } cases[] = {
        {"C:\\FORMS/VARNOLT.EXE ^.att", "/FORMS/VARNOLT.EXE"},
        {"C:\\MY FORMS/VARNOLT.EXE ^.att", "/MY FORMS/VARNOLT.EXE"},
        {"C:\\FORMS/VARNOLT.EXE", "/FORMS/VARNOLT.EXE"},
        {"C:\\FORMS/VARNOLT.EXE   ^.att", "/FORMS/VARNOLT.EXE"},
        {"C:\\$x `y`/\"P\" 100%.EXE ^.att", "/$x `y`/\"P\" 100%.EXE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(RegisterExtension("att", c.command));
        auto exec = testsupport::parseExec(testsupport::readDesktopEntry(entry("att")).values.at("Exec"));
        ASSERT_TRUE(exec);
        EXPECT_EQ(exec->arguments, std::vector<std::string>{(dir / "home").string() + c.program});
    }
}

TEST_F(MimeAssociations, ExtensionsThatWouldChangeTheFilesAreNotRegistered)
{
    for (std::string ext : {"", "a/b", "..", "*", "a\"b", "<x>", "a b", "x;y", "[a]", "a\nb"}) {
        SCOPED_TRACE(ext);
        EXPECT_FALSE(RegisterExtension(ext, "C:\\FORMS/VARNOLT.EXE ^." + ext));
    }
    // Neither folder may even exist, so a refusal has to come before anything is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_FALSE(std::filesystem::exists(dir / "config"));
    // Punctuation alone is no reason to refuse: + and - have no special meaning in a glob, in XML
    // or in the key files.
    EXPECT_TRUE(RegisterExtension("c+-", "C:\\FORMS/VARNOLT.EXE ^.c+-"));
}
