/*
 * Runs setupMain with substitute steps that log their calls, so the order of the flow, its exit
 * codes and its message boxes are checked without copying or registering anything. A test writes a
 * script into the source folder, queues dialog presses and answers, and calls install(), which
 * plugs in the steps and keeps what the dialogs showed. The log holds the steps in call order, and
 * trail() turns the recorder's boxes and beeps into comparable strings. Since a test may run
 * several installs in one fixture, the log has to be cleared and the script rewritten between
 * them.
 */
#include "setup/SetupMain.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "setup/InstallFilesDialog.h"
#include "setup/InstallToDialog.h"
#include "setup/ScriptCipher.h"
#include "setup/WelcomeDialog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <filesystem>
#include <memory>

using namespace setup;
using platform::Answer;
using platform::Directory;
using platform::testhook::DirectoryOverride;
using platform::testhook::Recorder;
using platform::testhook::Shown;
using testhook::DialogInput;
using testhook::DialogInputs;
namespace fs = std::filesystem;

namespace {

// BIN has no files of its own. Its folder appears only if the flow creates the destination tree,
// which is what the tests look for, since the substitute copy step writes nothing.
const std::string script = "[Application]\n"
                           "Name=Varnolt\n"
                           "Directory=C:\\VARNOLT\n"
                           "ReadMe=README.TXT\n"
                           "[Directories]\n"
                           "BIN=\n"
                           "[Dir-Main]\n"
                           "VARNOLT.EXE=Main program,1,Y\n"
                           "[Icons]\n"
                           "VARNOLT.EXE=Varnolt\n"
                           "[Associations]\n"
                           "att=VARNOLT.EXE\n";

const DialogInput welcomeContinue{DLG_WELCOME, continueCommand};
const DialogInput welcomeExit{DLG_WELCOME, exitCommand};
const DialogInput destinationContinue{DLG_INSTALLTO, continueCommand};
const DialogInput destinationExit{DLG_INSTALLTO, exitCommand};
// In the copy dialog the exit command is the Cancel press. It waits until the copy step lets the
// dialog handle a message.
const DialogInput copyCancel{DLG_INSTALLFILES, exitCommand};

class SetupMainTest : public ::testing::Test {
protected:
    // Declared before the overrides, which take their paths from these folders when they are
    // constructed.
    testsupport::TempDir source, home, windows, system;
    DirectoryOverride programOverride{Directory::Program, source.path()};
    DirectoryOverride homeOverride{Directory::Home, home.path()};
    DirectoryOverride windowsOverride{Directory::Windows, windows.path()};
    DirectoryOverride systemOverride{Directory::System, system.path()};
    // Held by pointer so that a test with several cases can replace it between installs.
    std::unique_ptr<Recorder> recorder = std::make_unique<Recorder>();

    std::vector<std::string> log;
    // What the copy step does after logging itself. Zero means the copy completed, and a case that
    // needs another outcome replaces the function.
    std::function<int(SetupRun &, CopyDialog &)> copy = [](SetupRun &, CopyDialog &) { return 0; };
    int groupResult = 0;
    // A full copy, because the step receives the run by reference and the tests examine it after
    // setupMain has returned.
    SetupRun atCopy; // the run as the copy found it
    std::vector<testhook::DialogSeen> seen;
    std::vector<std::string> unanswered;

    ~SetupMainTest() override
    {
        // The background window's quit message; nothing here runs a loop to take it.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    }

    // Answers from the start of `answers`, nothing shown yet.
    void freshRecorder(std::deque<Answer> answers = {})
    {
        // The old recorder has to be destroyed before the new one is constructed. Assigning the
        // make_unique result alone would build the new one first, and for a moment two would be
        // alive.
        recorder.reset();
        recorder = std::make_unique<Recorder>();
        recorder->answers = std::move(answers);
    }

    void writeScript(std::string_view plain) { source.write("TARN.XET", transformScript(plain)); }

    // Runs one installation and returns its exit code. The substitute steps write to log in call
    // order, so a step the flow skips is simply missing there.
    int install(std::vector<DialogInput> inputs)
    {
        SetupSteps steps;
        steps.copyAllFiles = [this](SetupRun &run, CopyDialog &dialog) {
            log.push_back("copy");
            atCopy = run;
            // By the time the copy step is called, the dialog must already be on screen with the
            // background window as its parent.
            EXPECT_TRUE(dialog.window()->isVisible());
            EXPECT_EQ(dialog.window()->parentWidget()->windowTitle(), "Varnolt Setup");
            return copy(run, dialog);
        };
        steps.writeAssociations = [this](const SetupRun &) { log.push_back("associations"); };
        steps.createProgramGroup = [this](const SetupRun &) {
            log.push_back("group");
            return groupResult;
        };
        // The name is logged too, so a test can tell that the offer got the script's ReadMe value
        // unchanged.
        steps.offerReadme = [this](const SetupRun &run) { log.push_back("readme " + run.settings.readmeName); };

        DialogInputs given(std::move(inputs));
        int code = setupMain(findSetupPaths(), steps);
        // The inputs object is local to this call, so its records are copied out before it goes.
        seen = given.seen;
        unanswered = given.unanswered;
        return code;
    }

    // Keeps boxes and beeps in one list, in the order they came, so that a beep can be checked to
    // sound before its box.
    std::vector<std::string> trail() const
    {
        std::vector<std::string> result;
        for (const Shown &s : recorder->shown)
            result.push_back(s.kind == Shown::Kind::Beep ? "beep " + std::to_string(int(s.beep)) : "box " + s.caption);
        return result;
    }
    bool settingsLeft() const { return fs::exists(source / "SETUP.INI"); }
};

// Built the same way as in trail(), so the strings compare equal whatever number the enumerator
// has.
const std::string information = "beep " + std::to_string(int(platform::Beep::Information));
const std::string exclamation = "beep " + std::to_string(int(platform::Beep::Exclamation));

} // namespace

// The code tells how far the run got: 1 for a missing script or an exit at the welcome, 2 for an
// exit at the destination, 3 for a stopped copy, 4 for a failed group and 0 for completion. The
// steps after the failing one must not appear in the log.
TEST_F(SetupMainTest, ExitCodesEndToEnd)
{
    struct Case {
        const char *name;
        bool scriptThere;
        std::vector<DialogInput> inputs;
        std::deque<Answer> answers;
        // Results the steps return, not exit codes: a copy result of 1 ends the run with 3, and a
        // group result of 3 ends it with 4.
        int copyResult, groupResult;
        int code;
        std::vector<std::string> log;
        std::vector<std::string> trail;
        // True once the destination has been confirmed, even if the copy or the group then fails,
        // because the folders are made before the copy step.
        bool destinationMade;
    } cases[] = {
        {"script missing",
         false,
         {},
         {},
         0,
         0,
         1,
         {},
         {exclamation, "box Setup File Missing", information, "box Setup"},
         false},
        {"Exit at welcome",
         true,
         {welcomeExit},
         {Answer::Yes},
         0,
         0,
         1,
         {},
         {"box Exit Varnolt Setup?", information, "box Setup"},
         false},
        {"Exit at destination",
         true,
         {welcomeContinue, destinationExit},
         {Answer::Yes},
         0,
         0,
         2,
         {},
         {"box Exit Varnolt Setup?", information, "box Setup"},
         false},
        {"copy stopped",
         true,
         {welcomeContinue, destinationContinue},
         {},
         1,
         0,
         3,
         {"copy"},
         {information, "box Setup"},
         true},
        {"group failed",
         true,
         {welcomeContinue, destinationContinue},
         {},
         0,
         3,
         4,
         {"copy", "associations", "group"},
         {"box Group Creation Error", information, "box Setup"},
         true},
        {"completed",
         true,
         {welcomeContinue, destinationContinue},
         {},
         0,
         0,
         0,
         {"copy", "associations", "group", "readme README.TXT"},
         {},
         true},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share their folders, so a tree or script left by the previous one would
        // falsify the checks on the destination and the missing script.
        fs::remove_all(home / "VARNOLT");
        fs::remove(source / "TARN.XET");
        if (c.scriptThere)
            writeScript(script);
        log.clear();
        freshRecorder(c.answers);
        // Capturing c by reference is fine here, as install() calls the function within the same
        // pass of the loop.
        copy = [&c](SetupRun &, CopyDialog &) { return c.copyResult; };
        groupResult = c.groupResult;

        EXPECT_EQ(install(c.inputs), c.code);
        EXPECT_TRUE(unanswered.empty());
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(trail(), c.trail);
        EXPECT_FALSE(settingsLeft());
        EXPECT_EQ(fs::is_directory(home / "VARNOLT/BIN"), c.destinationMade);
        EXPECT_TRUE(fs::exists(source / "TARN.XET") == c.scriptThere);
        // A completed run shows nothing, so back() would have no element to return. Without a
        // script there is no product name to expect in the text.
        if (c.code != 0 && c.scriptThere) {
            const Shown &report = recorder->shown.back();
            EXPECT_EQ(report.text, "Varnolt has not been properly installed.\n"
                                   " You may need to run Setup again in its entirety for proper operation.");
            EXPECT_EQ(report.owner, nullptr);
        }
    }
}

TEST_F(SetupMainTest, GroupFailureBox)
{
    writeScript(script);
    // Together with the 3 in the table above, this shows that the group's own result does not
    // reach the exit code, which is 4 for both.
    groupResult = 1;
    ASSERT_EQ(install({welcomeContinue, destinationContinue}), 4);
    // The first thing shown is the box itself, with no beep ahead of it.
    const Shown &box = recorder->shown.at(0);
    EXPECT_EQ(box.text, "Program Manager group could not be created. Make sure that the Windows Program "
                        "Manager is open and no other applications are active.");
    EXPECT_EQ(box.caption, "Group Creation Error");
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
}

// Only the exact upper-case word NOREADME, or no ReadMe line at all, suppresses the offer. In
// lower case, or as the start of a longer name, it counts as a file name.
TEST_F(SetupMainTest, ReadmeOfferedUnlessNamedNoreadmeExactly)
{
    struct Case {
        const char *line;
        std::vector<std::string> log;
    } cases[] = {
        {"", {"copy", "associations", "group"}},
        {"ReadMe=NOREADME\n", {"copy", "associations", "group"}},
        {"ReadMe=noreadme\n", {"copy", "associations", "group", "readme noreadme"}},
        {"ReadMe=NOREADME.TXT\n", {"copy", "associations", "group", "readme NOREADME.TXT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        writeScript(std::string("[Application]\nName=Varnolt\n") + c.line);
        log.clear();
        EXPECT_EQ(install({welcomeContinue, destinationContinue}), 0);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(SetupMainTest, WithoutDirectoryKeyTheHomeIsProposedAndTaken)
{
    writeScript("[Application]\nName=Varnolt\n[Icons]\nVARNOLT.EXE=Varnolt\n");
    ASSERT_EQ(install({welcomeContinue, destinationContinue}), 0);
    ASSERT_EQ(seen.size(), 2u);
    // The second dialog seen is the destination one. C: alone stands for the home folder, just as
    // C:\VARNOLT stands for VARNOLT below it.
    EXPECT_EQ(seen[1].text(destinationField), "C:");
    EXPECT_EQ(atCopy.settings.destinationDirectory, "C:");
}

TEST_F(SetupMainTest, IconsAndAssociationsCarryTheConfirmedDirectory)
{
    writeScript(script);
    // The third value is the text typed as the destination. Its trailing backslash is dropped, so
    // the run carries C:\ELSEWHERE.
    DialogInput typed{DLG_INSTALLTO, continueCommand, "C:\\ELSEWHERE\\"};
    ASSERT_EQ(install({welcomeContinue, typed}), 0);
    EXPECT_EQ(atCopy.settings.destinationDirectory, "C:\\ELSEWHERE");
    ASSERT_EQ(atCopy.icons.size(), 1u);
    // The command line has to be put together after the destination is confirmed; built from the
    // script's Directory it would still point to C:\VARNOLT.
    EXPECT_EQ(atCopy.icons[0].commandLine, "C:\\ELSEWHERE/VARNOLT.EXE");
    ASSERT_EQ(atCopy.associations.size(), 1u);
    EXPECT_EQ(atCopy.associations[0].extension, "att");
    EXPECT_TRUE(fs::is_directory(home / "ELSEWHERE/BIN"));
    EXPECT_FALSE(fs::exists(home / "VARNOLT"));
}

// The press is queued before the copy begins and is handled when the copy first dispatches a
// message. Yes sets cancelRequested, so the loop stops after block 1 and the run ends with 3; No
// leaves the flag clear and all three blocks are copied.
TEST_F(SetupMainTest, CancelDuringTheCopy)
{
    struct Case {
        Answer answer;
        int code;
        std::vector<std::string> log;
    } cases[] = {
        {Answer::Yes, 3, {"copy", "stopped after block 1"}},
        {Answer::No, 0, {"copy", "copied 3 blocks", "associations", "group", "readme README.TXT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        writeScript(script);
        log.clear();
        freshRecorder({c.answer});
        // Kept only to compare addresses; the dialog itself is not touched after the copy step.
        const QWidget *copyDialog = nullptr;
        copy = [&](SetupRun &run, CopyDialog &dialog) {
            copyDialog = dialog.window();
            for (int block = 1; block <= 3; ++block) {
                dialog.drawProgress(block * 10);
                dialog.dispatchOneMessage();
                // The flag is read right after the dispatch, because that is where the question is
                // asked and answered.
                if (run.cancelRequested) {
                    log.push_back("stopped after block " + std::to_string(block));
                    return 1;
                }
            }
            log.push_back("copied 3 blocks");
            return 0;
        };

        EXPECT_EQ(install({welcomeContinue, destinationContinue, copyCancel}), c.code);
        EXPECT_EQ(log, c.log);
        ASSERT_FALSE(recorder->shown.empty());
        EXPECT_EQ(recorder->shown[0].caption, "Exit Varnolt Setup?");
        // The question must belong to the copy dialog, not to the background window behind it.
        EXPECT_EQ(recorder->shown[0].owner, copyDialog);
    }
}
