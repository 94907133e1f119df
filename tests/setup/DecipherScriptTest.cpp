/*
 * Feeds enciphered scripts to decipherScript and checks the settings file it writes, its return
 * value and the beeps and boxes it shows. The fixture points the program, system and Windows
 * directories into one temporary directory, takes the paths from findSetupPaths and records what
 * is shown. On success the result is 0 and nothing is shown; on failure it is 1, two pairs of beep
 * and box appear, and no regular settings file may remain. The tables reuse the same two paths, so
 * each round clears or overwrites what the round before left there.
 */
#include "setup/DecipherScript.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "setup/ScriptCipher.h"
#include "tests/support/DiskFull.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace setup;
using platform::testhook::Recorder;
using platform::testhook::Shown;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view notInstalled = "This application has not been properly installed.\n"
                                          " You may need to run Setup again in its entirety for proper operation.";

class DecipherScript : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::testhook::DirectoryOverride program{platform::Directory::Program, dir.path()};
    // Finding the paths makes the system and Windows directories.
    platform::testhook::DirectoryOverride system{platform::Directory::System, dir / "system"};
    platform::testhook::DirectoryOverride windows{platform::Directory::Windows, dir / "windows"};
    // Declared after the three overrides because members are initialised in order of declaration,
    // and the search for the paths must already see the temporary directories.
    SetupPaths paths = findSetupPaths();
    Recorder recorder;

    // Takes the plain text and stores it enciphered, so a test can state directly what
    // decipherScript should recover.
    void writeScript(std::string_view plain) { dir.write("TARN.XET", transformScript(plain)); }
    std::string settings() const { return testsupport::readBytes(paths.settingsPath); }
    // Looks at the entry itself and does not follow a link, so a directory or a symbolic link at
    // the settings path does not count as a settings file left behind, even where the link leads
    // to a regular file.
    bool settingsFileLeft() const { return fs::is_regular_file(fs::symlink_status(paths.settingsPath)); }
};

} // namespace

TEST_F(DecipherScript, PathsLieBesideTheInstaller)
{
    EXPECT_EQ(paths.sourceDirectory, dir.path().string() + "/");
    EXPECT_EQ(paths.scriptPath, paths.sourceDirectory + "TARN.XET");
    EXPECT_EQ(paths.settingsPath, paths.sourceDirectory + "SETUP.INI");
}

TEST_F(DecipherScript, WritesLineFeedsAsCarriageReturnLineFeed)
{
    // Each line feed gains a carriage return whatever stands before it, so a script that already
    // has \r\n comes out as \r\r\n. The last row gives its length, 4, because a view made from the
    // bare literal would end at the leading zero byte and test nothing.
    struct Case {
        std::string_view plain, settings;
    } cases[] = {
        {"", ""},
        {"[A]\nName=X\n", "[A]\r\nName=X\r\n"},
        {"[A]\r\nName=X", "[A]\r\r\nName=X"},
        {std::string_view("\0\x7f\t\r", 4), std::string_view("\0\x7f\t\r", 4)},
    };
    for (const Case &c : cases) {
        // The old content is longer than every expected result, so a settings file that was
        // overwritten without being cut to length would show a stale tail.
        dir.write("SETUP.INI", "stale and longer than any case");
        writeScript(c.plain);
        ASSERT_EQ(decipherScript(paths), 0);
        EXPECT_EQ(settings(), c.settings);
    }
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(DecipherScript, EveryFailureTellsTheUserAndLeavesNoSettingsFile)
{
    std::string good = transformScript("[Application]\nName=Varnolt\n");
    // The arrange step puts the files in place for one failure, and text and caption belong to the
    // first of the two boxes. The second box is the same for every row and is checked against
    // notInstalled.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        std::string_view text, caption;
        bool diskFull = false; // no byte past the first can be written
    } cases[] = {
        {"script missing", [&] { dir.write("SETUP.INI", "stale"); }, "Could not locate/open file TARN.XET.",
         "Setup File Missing"},
        {"settings not created",
         [&] {
             dir.write("TARN.XET", good);
             // A directory in the place of the settings file cannot be opened for writing, which
             // makes creation fail without depending on the permissions the test runs under.
             fs::create_directory(paths.settingsPath);
         },
         "Could not create SETUP file.  Recommend you exit and restart Windows, then try again.",
         "Setup File Could Not Be Created"},
        {"first byte 128 or more", [&] { writeScript("\x80[Application]\n"); },
         "Error processing file TARN.XET - this file may be corrupted.\r\n\r\n"
         "Please make sure you have this file in your 'install' directory.",
         "File May Be Corrupted"},
        {"last byte 255", [&] { writeScript("[Application]\nName=Varnolt\n\xff"); },
         "Error processing file TARN.XET - this file may be corrupted.\r\n\r\n"
         "Please make sure you have this file in your 'install' directory.",
         "File May Be Corrupted"},
        {"script unreadable", [&] { fs::create_directory(paths.scriptPath); },
         "Error accessing file TARN.XET and/or creating SETUP file.\n"
         "Recommend you exit and restart Windows, then try again.",
         "Setup File Could Not Be Created"},
        {"settings unwritable", [&] { dir.write("TARN.XET", good); },
         "Error accessing file TARN.XET and/or creating SETUP file.\n"
         "Recommend you exit and restart Windows, then try again.",
         "Setup File Could Not Be Created", true},
        {"settings a link to a file of the user's",
         [&] {
             // The link leads to a file with content of its own. Opening the settings path in the
             // ordinary way would follow the link and empty that file, so the installer has to
             // refuse it, and the content is compared afterwards.
             dir.write("TARN.XET", good);
             dir.write("precious", "the user's own");
             fs::create_symlink(dir / "precious", paths.settingsPath);
         },
         "Could not create SETUP file.  Recommend you exit and restart Windows, then try again.",
         "Setup File Could Not Be Created"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the last case left may be a file, a directory or a link; remove_all takes each
        // of them, and of a link it removes only the link and not its target.
        fs::remove_all(paths.scriptPath);
        fs::remove_all(paths.settingsPath);
        c.arrange();
        // Stays empty where the script is missing or is a directory, and the comparison at the end
        // of the loop is then skipped. Where there is a script, a failed run must leave its bytes
        // as they were.
        std::string scriptBefore =
            fs::is_regular_file(paths.scriptPath) ? testsupport::readBytes(paths.scriptPath) : "";
        recorder.clear();

        {
            // The inner block limits the full disk to the one call. The optional is destroyed at
            // its closing brace, before the checks and the next case's arrange step write or read
            // files.
            std::optional<testsupport::DiskFullAfter> full;
            if (c.diskFull)
                full.emplace(1);
            EXPECT_EQ(decipherScript(paths), 1);
        }

        // Has to be an ASSERT, since the lines below index four records: beep and box for the
        // cause, then beep and box for the general notice.
        ASSERT_EQ(recorder.shown.size(), 4u);
        EXPECT_EQ(recorder.shown[0].kind, Shown::Kind::Beep);
        EXPECT_EQ(recorder.shown[0].beep, platform::Beep::Exclamation);
        EXPECT_EQ(recorder.shown[1].kind, Shown::Kind::Box);
        EXPECT_EQ(recorder.shown[1].text, c.text);
        EXPECT_EQ(recorder.shown[1].caption, c.caption);
        EXPECT_EQ(recorder.shown[1].icon, platform::Icon::Exclamation);
        EXPECT_EQ(recorder.shown[1].buttons, platform::Buttons::Ok);
        EXPECT_EQ(recorder.shown[1].owner, nullptr);
        EXPECT_EQ(recorder.shown[2].kind, Shown::Kind::Beep);
        EXPECT_EQ(recorder.shown[2].beep, platform::Beep::Information);
        EXPECT_EQ(recorder.shown[3].kind, Shown::Kind::Box);
        EXPECT_EQ(recorder.shown[3].text, notInstalled);
        EXPECT_EQ(recorder.shown[3].caption, "Setup");
        EXPECT_EQ(recorder.shown[3].icon, platform::Icon::Information);
        EXPECT_EQ(recorder.shown[3].buttons, platform::Buttons::Ok);
        EXPECT_EQ(recorder.shown[3].owner, nullptr);

        EXPECT_FALSE(settingsFileLeft());
        // The file exists only once the link case has been arranged, so the earlier rounds pass
        // over this check.
        if (fs::exists(dir / "precious")) {
            EXPECT_EQ(testsupport::readBytes(dir / "precious"), "the user's own");
        }
        if (!scriptBefore.empty()) {
            EXPECT_EQ(testsupport::readBytes(paths.scriptPath), scriptBefore);
        }
    }
}

// A named pipe in the place of either file would keep the installer waiting
// for the other end before it shows anything; it is a file that cannot be
// opened, and is left as it is.
TEST_F(DecipherScript, ANamedPipeForEitherFileIsNeverWaitedOn)
{
    const struct {
        const char *name;
        bool script; // the pipe stands for TARN.XET, else for SETUP.INI
        std::string_view text;
    } cases[] = {
        {"script", true, "Could not locate/open file TARN.XET."},
        {"settings", false, "Could not create SETUP file.  Recommend you exit and restart Windows, then try again."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(paths.scriptPath);
        fs::remove_all(paths.settingsPath);
        // With the pipe in the settings file's place the script must be good, or the run would
        // fail on the script before it reached the pipe.
        if (!c.script)
            writeScript("[Application]\nName=Varnolt\n");
        const std::string pipe = c.script ? paths.scriptPath : paths.settingsPath;
        testsupport::MakeFifo(pipe);
        recorder.clear();
        // Set up before the call, because an installer that did wait on the pipe would otherwise
        // block the whole test run rather than fail this one case.
        testsupport::FifoGuard guard(pipe);
        EXPECT_EQ(decipherScript(paths), 1);
        EXPECT_FALSE(guard.stopAndReportHang()) << "the installer waited on the pipe";
        EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
        EXPECT_EQ(recorder.shown.size(), 4u);
        // A plain condition and not an ASSERT, so that a wrong count in the first case still lets
        // the second one run, while the indexing below stays in range.
        if (recorder.shown.size() == 4) {
            EXPECT_EQ(recorder.shown[1].text, c.text);
            EXPECT_EQ(recorder.shown[3].text, notInstalled);
        }
    }
}
