/*
 * Checks that file associations reach both WIN.INI and the desktop, with the data, configuration
 * and home folders redirected to a temporary one. writeAssociations takes the destination and the
 * list from a SetupRun, and the tests read the results back from the [Extensions] section, from
 * mimeapps.list and the desktop's files, or by asking xdg-mime. An extension is registered with
 * the desktop only if WIN.INI took its line, and one failing entry must not hold back the others.
 * The tests that need the desktop's tools are skipped where these are not installed.
 */
#include "setup/WriteAssociations.h"

#include "platform/Directories.h"
#include "platform/MimeAssociations.h"
#include "platform/ProfileString.h"
#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

using namespace setup;
using platform::testhook::DirectoryOverride;

namespace {

// None of the redirected folders is created here, so a test can tell from a missing data folder
// that nothing was registered.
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
    // What the desktop's own tool names as the default application of `type`.
    std::string queryDefault(const std::string &type) const
    {
        // The tool runs as a separate process, which the overrides in this one do not reach. The
        // same folders are therefore passed through the XDG variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((dir / "data").string()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "config").string()));
        // With a desktop named, lists specific to that desktop could be consulted first and change
        // the answer.
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start(QStandardPaths::findExecutable(QStringLiteral("xdg-mime")),
                    {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(type)});
        EXPECT_TRUE(query.waitForFinished(10000));
        return query.readAllStandardOutput().trimmed().toStdString();
    }
    // Reads the list file directly, so the value keeps its closing semicolon, whereas
    // queryDefault() returns the bare name of the entry.
    std::string defaultApplication(const std::string &type) const
    {
        std::string value;
        platform::GetPrivateProfileString("Default Applications", type, "<none>", value, 256,
                                          dir / "config" / "mimeapps.list");
        return value;
    }
};

} // namespace

// Destination and program are joined with a slash, whatever separators they already contain: C:
// and VARNOLT.EXE with DAT give C:/VARNOLT.EXE ^.DAT. An empty program still leaves the slash, and
// the case of the extension is kept.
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
    // An entry that was there before the installation. It must survive the write, and it must not
    // be registered with the desktop, as the run does not list it.
    platform::WriteProfileString("Extensions", "txt", "notepad.exe ^.txt");
    writeAssociations(run);

    EXPECT_EQ(extension("att"), "C:\\FORMS/VARNOLT.EXE ^.att");
    EXPECT_EQ(extension("DAT"), "C:\\FORMS/VARNOLT.EXE ^.DAT");
    EXPECT_EQ(extension("txt"), "notepad.exe ^.txt");

    // The second extension was given as DAT. WIN.INI keeps that spelling, while the desktop's file
    // names and patterns are in lower case.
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
        // The desktop needs a real path, so C:\FORMS/VARNOLT.EXE is turned into FORMS/VARNOLT.EXE
        // below the home folder. It has to remain a single argument.
        EXPECT_EQ(exec->arguments, std::vector<std::string>{(dir / "home").string() + "/FORMS/VARNOLT.EXE"});
    }
    EXPECT_EQ(defaultApplication(platform::ExtensionMimeType("txt")), "<none>");
}

TEST_F(WriteAssociations, AnEntryWinIniRefusesIsNotRegistered)
{
    run.settings.destinationDirectory = "C:\\FORMS";
    // A line starting with [ would read as a section header in an INI file, so the first entry is
    // refused. The second is valid there, but its asterisk has no place in a file name, and the
    // third shows that the list goes on after a refusal.
    run.associations = {{"[x", "VARNOLT.EXE"}, {"a*", "VARNOLT.EXE"}, {"ok", "VARNOLT.EXE"}};
    writeAssociations(run);
    EXPECT_EQ(extension("[x"), "<none>");
    EXPECT_EQ(extension("a*"), "C:\\FORMS/VARNOLT.EXE ^.a*");
    EXPECT_EQ(extension("ok"), "C:\\FORMS/VARNOLT.EXE ^.ok");
    // The extension becomes part of the file names below the data folder, so characters that act
    // as patterns or separators must not get through.
    for (const auto &file : testsupport::filesBelow(dir / "data")) {
        const std::string name = file.filename().string();
        EXPECT_EQ(name.find_first_of("*[/"), std::string::npos) << name;
    }
    EXPECT_EQ(defaultApplication(platform::ExtensionMimeType("ok")), "win-ini-extension-ok.desktop;");
}

// Many associations rebuild the desktop's database once, after the last is
// written, and each is then the default application for its type.
TEST_F(WriteAssociations, TheDesktopsDatabaseIsRebuiltOnceForAll)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Skipping happens before PATH is changed, so there is nothing to restore.
    if (tool.isEmpty() || xdgMime.isEmpty())
        GTEST_SKIP() << "update-mime-database or xdg-mime is not installed";
    // The tool as found on the path, counting its runs.
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path log = dir / "runs.log";
    // The wrapper appends its arguments to the log and then runs the real tool by its full path.
    // Called by bare name, it would find itself again through the changed PATH.
    const std::filesystem::path wrapper =
        dir.write("bin/update-mime-database",
                  "#!/bin/sh\necho \"$@\" >> '" + log.string() + "'\nexec '" + tool.toStdString() + "' \"$@\"\n");
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // Put in front so that the wrapper is found before the installed tool. The old value is kept
    // and set again right after the call, because the environment is shared with the tests that
    // follow.
    qputenv("PATH", QByteArray(bin.c_str()) + ':' + path);

    run.settings.destinationDirectory = "C:\\FORMS";
    for (int i = 0; i < 60; ++i)
        run.associations.push_back({"x" + std::to_string(i), "VARNOLT.EXE"});
    writeAssociations(run);
    qputenv("PATH", path);

    // The log gets a line for each run, so an exact match with one line proves both a single run
    // and the folder it was given.
    EXPECT_EQ(testsupport::readBytes(log), (dir / "data" / "mime").string() + "\n");
    // A line in globs2 holds a weight, the type and the pattern, separated by colons. The search
    // starts at the first colon and so leaves the weight open.
    const std::string globs = testsupport::readBytes(dir / "data" / "mime" / "globs2");
    for (const AssociationEntry &entry : run.associations) {
        SCOPED_TRACE(entry.extension);
        const std::string type = platform::ExtensionMimeType(entry.extension);
        EXPECT_NE(globs.find(":" + type + ":*." + entry.extension), std::string::npos);
        EXPECT_EQ(queryDefault(type), "win-ini-extension-" + entry.extension + ".desktop");
        EXPECT_EQ(extension(entry.extension), "C:\\FORMS/VARNOLT.EXE ^." + entry.extension);
    }
}

// WIN.INI and the desktop's files are written together at the end: an
// association whose desktop entry cannot be written in the middle of the
// list still has its WIN.INI line, and only it goes without a default
// application.
TEST_F(WriteAssociations, ADesktopEntryFailingInTheMiddleSparesTheOthers)
{
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "update-mime-database or xdg-mime is not installed";
    run.settings.destinationDirectory = "C:\\FORMS";
    for (int i = 0; i < 5; ++i)
        run.associations.push_back({"y" + std::to_string(i), "VARNOLT.EXE"});
    // A folder where the desktop entry of y2 goes.
    std::filesystem::create_directories(dir / "data" / "applications" / "win-ini-extension-y2.desktop");
    // An unrelated setting, written beforehand to show that adding the entries keeps the other
    // sections of WIN.INI.
    platform::WriteProfileString("windows", "device", "PDF,pdf,PDF:");
    writeAssociations(run);

    for (const AssociationEntry &entry : run.associations) {
        SCOPED_TRACE(entry.extension);
        const std::string type = platform::ExtensionMimeType(entry.extension);
        EXPECT_EQ(extension(entry.extension), "C:\\FORMS/VARNOLT.EXE ^." + entry.extension);
        // For y2 the tool is expected to print nothing, and the list must have no line either; a
        // default naming an entry that does not exist would be wrong.
        const std::string expected = entry.extension == "y2" ? "" : "win-ini-extension-" + entry.extension + ".desktop";
        EXPECT_EQ(queryDefault(type), expected);
        EXPECT_EQ(defaultApplication(type), expected.empty() ? "<none>" : expected + ";");
    }
    std::string device;
    platform::GetProfileString("windows", "device", "", device, 256);
    EXPECT_EQ(device, "PDF,pdf,PDF:");
}

// A WIN.INI that cannot be written takes no entry, and then none is
// registered with the desktop.
TEST_F(WriteAssociations, AWinIniThatCannotBeWrittenRegistersNothing)
{
    // A folder where WIN.INI belongs makes the write fail, since it cannot be opened as a file.
    std::filesystem::create_directories(platform::SystemSettingsFile());
    run.settings.destinationDirectory = "C:\\FORMS";
    run.associations = {{"att", "VARNOLT.EXE"}, {"dat", "VARNOLT.EXE"}};
    writeAssociations(run);
    EXPECT_EQ(extension("att"), "<none>");
    // The folder is not even created, so the desktop part was never begun for either extension.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_EQ(defaultApplication(platform::ExtensionMimeType("att")), "<none>");
}
