/*
 * Checks the helpers shared by the setup dialogs: putting the product name into texts, the
 * question before leaving, centring over the main window, and how a dialog ends or comes back. The
 * dialogs are built from one small template whose texts exercise the length limits. The fixture
 * holds the run that supplies the product name, the background window that the dialogs belong to,
 * and a recorder for message boxes.
 */
#include "setup/SetupDialogs.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <chrono>

using namespace setup;
using platform::testhook::Recorder;

namespace {

bool ignoreEverything(SetupDialog &, DialogMessage, int) { return false; }

using Kind = DialogControl::Kind;
// Defined before formatControls, which takes c_str() from both strings; globals in one file are
// initialized in the order they are defined.
const std::string longFormat = std::string(190, 'x') + "%s";
const std::string overlongFormat = std::string(210, 'y') + "%s";
const DialogControl formatControls[] = {
    {Kind::Text, 10, longFormat.c_str(), 0, 0, 10, 10},
    {Kind::Text, 11, overlongFormat.c_str(), 0, 10, 10, 10},
    {Kind::Text, 12, "Welcome to %s Setup.", 0, 20, 10, 10},
};
const DialogTemplate formatTemplate = {"TEST", 0, 0, 100, 40, "Test", formatControls};

class SetupDialogs : public ::testing::Test {
protected:
    SetupRun run;
    // A QWidget can be built only once a QApplication exists.
    QWidget background;
    Recorder recorder;

    SetupDialogs() { run.settings.productName = "Varnolt"; }
};

} // namespace

TEST(WithProductName, InsertsTheNameAndReadsNothingOfItAsFormat)
{
    // Only the first %s takes the name; a second one gives nothing. Doubled percent signs become
    // one in the format but stay doubled inside a name, which is inserted as it is.
    struct Case {
        std::string_view format, name, result;
    } cases[] = {
        {"Welcome to %s Setup.", "Varnolt", "Welcome to Varnolt Setup."},
        {"%s Setup", "100% Pure", "100% Pure Setup"},
        {"%s", "%s%d%n%%", "%s%d%n%%"},
        {"%s and %s", "A", "A and A"},
        {"100%% sure: %s", "X", "100% sure: X"},
        {"a lone % stays, so does a last %", "X", "a lone % stays, so does a last %"},
        {"no format", "X", "no format"},
        {"Exit %s Setup?", "", "Exit  Setup?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withProductName(c.format, c.name), c.result) << c.format << " / " << c.name;
    // The limit applies to the finished text: "abcdef!" is cut to four characters.
    EXPECT_EQ(withProductName("%s!", "abcdef", 4), "abcd");
}

TEST_F(SetupDialogs, FormatWithProductNameKeeps199Characters)
{
    run.settings.productName = std::string(64, 'n');
    SetupDialog dialog(formatTemplate, ignoreEverything, run, &background);
    for (int id : {10, 11, 12})
        formatWithProductName(dialog, id);
    // The 190 characters of the format leave room for nine of the name's 64.
    EXPECT_EQ(dialog.itemText(10), std::string(190, 'x') + std::string(9, 'n'));
    EXPECT_EQ(dialog.itemText(11), std::string(199, 'y')); // the "%s" was past the format's room
    EXPECT_EQ(dialog.itemText(12), "Welcome to " + std::string(64, 'n') + " Setup.");

    run.settings.productName = "50% off";
    // A new dialog is needed because the first one's text has already been replaced and has no %s
    // left to fill.
    SetupDialog again(formatTemplate, ignoreEverything, run, &background);
    formatWithProductName(again, 12);
    EXPECT_EQ(again.itemText(12), "Welcome to 50% off Setup.");
}

TEST_F(SetupDialogs, ConfirmExitAsksTheDialogsQuestion)
{
    struct Case {
        platform::Answer answer;
        bool exit;
    } cases[] = {{platform::Answer::Yes, true}, {platform::Answer::No, false}};
    for (const Case &c : cases) {
        run.settings.productName = "Pro%sduct";
        SetupDialog dialog(formatTemplate, ignoreEverything, run, &background);
        // Hides the fixture's recorder, so each case starts with an empty list and its own answer.
        Recorder recorder;
        recorder.answers = {c.answer};
        EXPECT_EQ(confirmExit(dialog), c.exit);

        ASSERT_EQ(recorder.shown.size(), 1u); // the box alone: no beep
        const auto &box = recorder.shown[0];
        EXPECT_EQ(box.kind, platform::testhook::Shown::Kind::Box);
        EXPECT_EQ(box.text, "Setup has not completed the installation of Pro%sduct.\n"
                            " Do you wish to exit Setup now?");
        EXPECT_EQ(box.caption, "Exit Pro%sduct Setup?");
        EXPECT_EQ(box.icon, platform::Icon::Question);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.owner, &dialog);
    }
}

TEST_F(SetupDialogs, CenterOverMainWindowHalvesInSigned16Bits)
{
    // Each position is the sum of the background's two edges, halved, less half the dialog's size,
    // with every division truncated. For the second case that is 801 / 2 - 301 / 2 = 400 - 150 =
    // 250. In the last, -5536 / 2 - 200 gives -2968.
    struct Case {
        QRect background;
        QSize dialog;
        QPoint at;
    } cases[] = {
        {{0, 0, 800, 600}, {400, 300}, {200, 150}},
        {{0, 0, 801, 601}, {301, 201}, {250, 200}},
        {{-801, -3, 800, 2}, {3, 3}, {-402, -3}},
        // Truncated toward zero: -5 / 2 is -2, not -3.
        {{-3, -5, 1, 2}, {1, 1}, {-2, -4}},
        // 20000 + 40000 wraps to -5536 in 16 bits.
        {{20000, 0, 20000, 600}, {400, 300}, {-2968, 150}},
    };
    for (const Case &c : cases) {
        background.setGeometry(c.background);
        SetupDialog dialog(formatTemplate, ignoreEverything, run, &background);
        dialog.setFixedSize(c.dialog);
        centerOverMainWindow(dialog);
        EXPECT_EQ(dialog.pos(), c.at) << c.background.x() << "," << c.background.y();
        EXPECT_EQ(dialog.size(), c.dialog);
    }
}

TEST_F(SetupDialogs, ModalDialogWithoutInputEndsAsExit)
{
    // No input is supplied for any dialog, so the modal call returns -1 at once and the template's
    // name is noted as unanswered.
    testhook::DialogInputs inputs({});
    EXPECT_EQ(dialogBox(formatTemplate, ignoreEverything, run, &background), -1);
    EXPECT_EQ(inputs.unanswered, std::vector<std::string>{"TEST"});
}

// A window manager that minimises a dialog anyway would leave the user at
// the background with nothing to bring the dialog back.
TEST_F(SetupDialogs, AMinimisedDialogComesBackWithTheBackground)
{
    background.show();
    SetupDialog dialog(formatTemplate, ignoreEverything, run, &background);
    dialog.showModeless();
    background.setWindowState(Qt::WindowMinimized);
    dialog.setWindowState(Qt::WindowMinimized);
    // Window states change through events, so the loop has to keep processing them. The deadline
    // turns a dialog that never comes back into a failed check after five seconds, not an endless
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((dialog.isMinimized() || background.isMinimized()) && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_FALSE(background.isMinimized());
    EXPECT_TRUE(dialog.isVisible());
}
