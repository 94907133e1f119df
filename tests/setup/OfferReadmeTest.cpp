/*
 * Checks the question asked after an installation and what each answer leads to. The fixture
 * points the Windows and home directories into a temporary folder and records message boxes and
 * started programs, so nothing is shown or launched. Each test changes the settings in run, calls
 * offerReadme and reads the recorders.
 */
#include "setup/OfferReadme.h"

#include "setup/SetupPaths.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "platform/ShellExecute.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace setup;
using platform::testhook::DirectoryOverride;

namespace {

class OfferReadme : public ::testing::Test {
protected:
    // The overrides build their paths from dir, so it has to be declared before them; members are
    // initialized in this order.
    testsupport::TempDir dir;
    DirectoryOverride windows{platform::Directory::Windows, dir / "windows"};
    DirectoryOverride home{platform::Directory::Home, dir / "home"};
    platform::testhook::Recorder boxes;
    platform::testhook::ShellExecuteRecorder shell;
    SetupRun run;

    void SetUp() override
    {
        // Runs after the members are built, so the overrides are already in force when the paths
        // are worked out.
        run.paths = findSetupPaths();
        run.settings.productName = "Varnolt";
        run.settings.destinationDirectory = "C:\\FORMS";
        run.settings.readmeName = "README.TXT";
    }
};

} // namespace

TEST(NotepadPath, AddsASeparatorUnlessThereIsOne)
{
    struct Case {
        std::string directory, expected;
    } cases[] = {
        {"/home/u/.local/share", "/home/u/.local/share/NOTEPAD.EXE"},
        {"/home/u/.local/share/", "/home/u/.local/share/NOTEPAD.EXE"},
        {"C:\\WINDOWS\\", "C:\\WINDOWS\\NOTEPAD.EXE"},
        {"/", "/NOTEPAD.EXE"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notepadPath(c.directory), c.expected);
}

TEST_F(OfferReadme, AsksWithTheReadmeAsCaption)
{
    struct Case {
        std::string product, readme, text;
    } cases[] = {
        {"Varnolt", "README.TXT", "Varnolt has been successfully installed.\nDo you wish to view README.TXT?"},
        {"Forms", "noreadme", "Forms has been successfully installed.\nDo you wish to view noreadme?"},
        {"100% Forms", "%s.TXT", "100% Forms has been successfully installed.\nDo you wish to view %s.TXT?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readme);
        // The recorder serves all the cases; without clearing, the count of one would fail from
        // the second case on.
        boxes.clear();
        run.settings.productName = c.product;
        run.settings.readmeName = c.readme;
        offerReadme(run);
        ASSERT_EQ(boxes.shown.size(), 1u); // a box and no beep
        const auto &box = boxes.shown[0];
        EXPECT_EQ(box.kind, platform::testhook::Shown::Kind::Box);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.readme);
        EXPECT_EQ(box.icon, platform::Icon::Question);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.owner, nullptr);
    }
}

TEST_F(OfferReadme, YesOpensTheReadmeInTheViewerAndNoNothing)
{
    // Answers are used up in order: No for the first call, Yes for the second.
    boxes.answers = {platform::Answer::No, platform::Answer::Yes};
    offerReadme(run);
    EXPECT_TRUE(shell.started.empty());

    run.settings.destinationDirectory = "C:\\MY FORMS";
    offerReadme(run);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, "xdg-open");
    // C: stands for the home directory and the backslash becomes a slash. The space in MY FORMS
    // stays inside one argument, with no quoting.
    EXPECT_EQ(shell.started[0].arguments, std::vector<std::string>{(dir / "home").string() + "/MY FORMS/README.TXT"});
    EXPECT_EQ(shell.started[0].directory, "");
}
