/*
 * Runs the welcome dialog on its own, with presses queued through DialogInputs and message boxes
 * answered by the recorder. The dialog returns 0 for Continue and 1 for an exit confirmed with
 * Yes, while No keeps it open for the next press. The fixture holds the answers for the current
 * run and notes the owner of each question as it is asked.
 */
#include "setup/WelcomeDialog.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace setup;
using platform::Answer;
using platform::testhook::Recorder;
using testhook::DialogInput;
using testhook::DialogInputs;

namespace {

constexpr std::string_view exitQuestion =
    "Setup has not completed the installation of Varnolt.\n Do you wish to exit Setup now?";

// The background widget serves as the dialog's parent and is given no title here, so a title found
// on an owner comes from the dialog.
class WelcomeDialog : public ::testing::Test {
protected:
    SetupRun run;
    QWidget background;
    Recorder recorder;

    WelcomeDialog()
    {
        run.settings.productName = "Varnolt";
        background.setGeometry(0, 0, 800, 600);
        // Who owned the question, asked while the box is up.
        recorder.answer = [this](const platform::testhook::Shown &box) {
            // A box without an owner is noted as an empty string, which fails the comparison with
            // the expected title.
            owners.push_back(box.owner ? box.owner->windowTitle().toStdString() : "");
            // With no answer left the reply is No, which keeps the dialog open.
            return answers.empty() ? Answer::No : take();
        };
    }
    // Needs at least one answer left, since front() of an empty vector is undefined; the
    // recorder's callback checks this first.
    Answer take()
    {
        Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    int runDialog(std::vector<DialogInput> given)
    {
        DialogInputs inputs(std::move(given));
        int result = dialogBox(DLG_WELCOME, WELCOMEDLGPROC, run, &background);
        seen = inputs.seen;
        unanswered = inputs.unanswered;
        return result;
    }

    std::vector<Answer> answers;
    std::vector<std::string> owners;
    std::vector<testhook::DialogSeen> seen;
    std::vector<std::string> unanswered;
};

} // namespace

// The close box must behave like Exit, question included. After a No the dialog is still open, so
// those cases supply a second press to end it.
TEST_F(WelcomeDialog, ContinueAndExit)
{
    struct Case {
        const char *name;
        std::vector<DialogInput> inputs;
        std::vector<Answer> answers;
        int result;
        std::size_t questions;
    } cases[] = {
        {"Continue", {{DLG_WELCOME, continueCommand}}, {}, 0, 0},
        {"Exit, Yes", {{DLG_WELCOME, exitCommand}}, {Answer::Yes}, 1, 1},
        {"Exit, No stays", {{DLG_WELCOME, exitCommand}, {DLG_WELCOME, continueCommand}}, {Answer::No}, 0, 1},
        {"close box, Yes", {DialogInput::closeBox(DLG_WELCOME)}, {Answer::Yes}, 1, 1},
        {"close box, No stays",
         {DialogInput::closeBox(DLG_WELCOME), {DLG_WELCOME, exitCommand}},
         {Answer::No, Answer::Yes},
         1,
         2},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Recorder and owners gather entries across runs, so they are emptied for the counts to
        // fit a single case.
        recorder.clear();
        owners.clear();
        answers = c.answers;
        EXPECT_EQ(runDialog(c.inputs), c.result);
        EXPECT_TRUE(unanswered.empty());
        ASSERT_EQ(recorder.shown.size(), c.questions);
        for (const auto &box : recorder.shown) {
            EXPECT_EQ(box.text, exitQuestion);
            EXPECT_EQ(box.caption, "Exit Varnolt Setup?");
        }
        // Builds one expected title per question: two questions need two entries, and none gives
        // an empty list.
        EXPECT_EQ(owners, std::vector<std::string>(c.questions, "Varnolt Setup"));
    }
}

// The second name contains %s and %d, which must come out unchanged. A product name used as a
// format string would garble the text.
TEST_F(WelcomeDialog, TextsCarryTheProductName)
{
    struct Case {
        std::string name, welcome, install;
    } cases[] = {
        {"Varnolt", "Welcome to Varnolt Setup.", "Setup will install the Varnolt files to your system."},
        {"100%s %d", "Welcome to 100%s %d Setup.", "Setup will install the 100%s %d files to your system."},
    };
    for (const Case &c : cases) {
        run.settings.productName = c.name;
        ASSERT_EQ(runDialog({{DLG_WELCOME, continueCommand}}), 0);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text(901), c.welcome);
        EXPECT_EQ(seen[0].text(902), c.install);
    }
}
