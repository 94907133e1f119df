/*
 * Runs the enciphering program as a child process and checks its output files, exit statuses and
 * error texts against the setup code's own cipher. The first test takes a script the whole way:
 * the program enciphers it, decipherScript turns it back into a settings file, and ReadWholeScript
 * parses that into the values compared. The other tests cover bytes the program refuses,
 * deciphering, and bad arguments or files. Each test works in a TempDir of its own, so the output
 * files start out absent.
 */
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "setup/DecipherScript.h"
#include "setup/ScriptCipher.h"
#include "tests/setup/ReadWholeScript.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ToolRun;

ToolRun runTool(const std::vector<std::string> &args)
{
    return testsupport::RunTool(VARNOLT_ENCIPHER_SCRIPT_PROGRAM, args);
}

// Replaces each '\n' with eol and copies every other character, a '\r' included; with "\n" as eol
// the text comes back unchanged.
std::string withLineEnds(std::string text, std::string_view eol)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result.append(eol);
        else
            result.push_back(c);
    }
    return result;
}

// The round trip expects particular values from these entries: the v after the first file gives
// CopyRule::ByVersion, the 2 after the second its disk, and the closing backslash of Directory is
// dropped. The files are expected in the order of their sections here.
const char *const script = "; Varnolt's own script\n"
                           "[Application]\n"
                           "Name=Varnolt\n"
                           "SpaceRequired=250000\n"
                           "Directory=C:\\VARNOLT\\\n"
                           "Group Description=Varnolt Forms\n"
                           "ReadMe=README.TXT\n"
                           "[Directories]\n"
                           "SAMPLES=\n"
                           "[Dir-Main]\n"
                           "VARNOLT.EX_=Varnolt program,1,v\n"
                           "[System]\n"
                           "CTL3DV2.DL_=3-D controls,2\n"
                           "[Dir-SAMPLES]\n"
                           "FORM.ATT=Sample form\n"
                           "[Icons]\n"
                           "VARNOLT.EXE=Varnolt\n"
                           "[Associations]\n"
                           "att=VARNOLT.EXE\n";

} // namespace

TEST(EncipherScript, RoundTripsThroughTheInstallerWithEitherLineEnd)
{
    for (std::string_view eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol.size() == 1 ? "LF" : "CR LF");
        testsupport::TempDir dir;
        fs::path plain = dir.write("plain.ini", withLineEnds(script, eol));
        ToolRun run = runTool({plain.string(), (dir / "TARN.XET").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The expected bytes come from transformScript itself, so this holds the program and the
        // installer to the same cipher without spelling out enciphered bytes.
        EXPECT_EQ(testsupport::readBytes(dir / "TARN.XET"), setup::transformScript(testsupport::readBytes(plain)));

        // The enciphered script lies in this folder, which now stands in for the program
        // directory. The overrides have to be in place before findSetupPaths is called.
        platform::testhook::DirectoryOverride program(platform::Directory::Program, dir.path());
        // Finding the paths makes the system and Windows directories.
        platform::testhook::DirectoryOverride system(platform::Directory::System, dir / "system");
        platform::testhook::DirectoryOverride windows(platform::Directory::Windows, dir / "windows");
        platform::testhook::Recorder recorder;
        setup::SetupPaths paths = setup::findSetupPaths();
        ASSERT_EQ(setup::decipherScript(paths), 0);
        // Deciphering puts a '\r' before each '\n' without looking at what precedes it:
        // "Name=Varnolt\n" becomes "Name=Varnolt\r\n", and a line that already ended in CR LF ends
        // in "\r\r\n". The values read below must be the same for both.
        EXPECT_EQ(testsupport::readBytes(paths.settingsPath),
                  withLineEnds(script, eol.size() == 1 ? "\r\n" : "\r\r\n"));

        const auto [settings, directories, files, icons, associations] =
            testsupport::ReadWholeScript(paths.settingsPath);

        EXPECT_EQ(settings.productName, "Varnolt");
        EXPECT_EQ(settings.spaceRequired, 250000u);
        EXPECT_EQ(settings.destinationDirectory, "C:\\VARNOLT");
        EXPECT_EQ(settings.groupName, "Varnolt Forms");
        EXPECT_EQ(settings.readmeName, "README.TXT");
        ASSERT_EQ(directories.size(), 1u);
        EXPECT_EQ(directories[0].name, "SAMPLES");
        ASSERT_EQ(files.size(), 3u);
        EXPECT_EQ(files[0].sourceName, "VARNOLT.EX_");
        EXPECT_EQ(files[0].copyRule, setup::CopyRule::ByVersion);
        EXPECT_EQ(files[1].description, "3-D controls");
        EXPECT_EQ(files[1].disk, 2);
        EXPECT_EQ(files[1].destination, setup::DestinationKind::SystemDirectory);
        EXPECT_EQ(files[2].description, "Sample form");
        EXPECT_EQ(files[2].destination, setup::DestinationKind::FirstSubdirectory);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].description, "Varnolt");
        EXPECT_EQ(icons[0].commandLine, "C:\\VARNOLT/VARNOLT.EXE");
        ASSERT_EQ(associations.size(), 1u);
        EXPECT_EQ(associations[0].program, "VARNOLT.EXE");
        // The recorder was set up before the installer's calls, so a message box shown by any of
        // them would be listed here.
        EXPECT_TRUE(recorder.shown.empty());
    }
}

TEST(EncipherScript, RefusesBytesOf128OrMoreAndWritesNothing)
{
    testsupport::TempDir dir;
    // "[Application]\n" takes offsets 0 to 13 and "Name=Caf" 14 to 21, so the first byte of the
    // two-byte letter, 0xC3, is at offset 22.
    fs::path plain = dir.write("plain.ini", "[Application]\nName=Caf\xc3\xa9\n");
    ToolRun run = runTool({plain.string(), (dir / "TARN.XET").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("byte 0xC3 at offset 22"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "TARN.XET"));
}

TEST(EncipherScript, DeciphersForInspection)
{
    testsupport::TempDir dir;
    // The line ends are mixed on purpose: deciphering must give back the exact bytes, with neither
    // kind turned into the other.
    const std::string plain = "[Application]\r\nName=Varnolt\n";
    fs::path enciphered = dir.write("TARN.XET", setup::transformScript(plain));
    ToolRun run = runTool({"--decipher", enciphered.string(), (dir / "plain.ini").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::readBytes(dir / "plain.ini"), plain);

    fs::path corrupted = dir.write("BAD.XET", setup::transformScript("ok\n\xff"));
    run = runTool({"--decipher", corrupted.string(), (dir / "bad.ini").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("byte 0xFF at offset 3"), std::string::npos) << run.err;
    // Unlike enciphering, deciphering still writes its output when it meets a bad byte, and
    // reports it with status 1. Here 'o', 'k' and '\n' take offsets 0 to 2, so 0xFF is at 3.
    EXPECT_EQ(testsupport::readBytes(dir / "bad.ini"), "ok\n\xff");
}

TEST(EncipherScript, ArgumentsAndFileFailures)
{
    testsupport::TempDir dir;
    fs::path plain = dir.write("plain.ini", "[Application]\n");
    // The link opens like an ordinary file, but each write through it fails for lack of space.
    fs::create_symlink("/dev/full", dir / "full");
    // Status 64 goes with wrong arguments, 1 with a file that cannot be read or written.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string_view errorPart;
    } cases[] = {
        {{"--help"}, 0, ""},
        {{}, 64, "Usage: varnolt-encipher-script [--decipher] INPUT OUTPUT"},
        {{plain.string()}, 64, "Usage:"},
        {{"--decode", plain.string(), "out"}, 64, "unknown option --decode"},
        {{(dir / "missing.ini").string(), (dir / "out").string()}, 1, "cannot read"},
        {{dir.path().string(), (dir / "out").string()}, 1, "cannot read"},
        {{plain.string(), (dir / "no folder" / "out").string()}, 1, "cannot write"},
        {{plain.string(), (dir / "full").string()}, 1, "cannot write"},
    };
    for (const Case &c : cases) {
        ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
    EXPECT_NE(runTool({"--help"}).out.find("Usage: varnolt-encipher-script"), std::string::npos);
    // A failed write must not remove or replace what stood at the output path, here the link.
    EXPECT_TRUE(fs::is_symlink(dir / "full"));
    // This was the output path of both unreadable inputs, the missing file and the folder, so
    // neither may have created it.
    EXPECT_FALSE(fs::exists(dir / "out"));
}
