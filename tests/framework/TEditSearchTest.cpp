/*
 * Exercises searching and replacing in the editor, checking the text, the selection as a pair of
 * byte offsets, and the boxes and beeps that the recorder caught. The first tests call DoSearch
 * directly or let an answerer play the dialog; the later ones type and click in the dialog itself
 * while it runs modally. The driver or answerer has to exist before the menu command is
 * dispatched, because the command does not return until the dialog is done. The fixtures derive
 * from one another, so each test starts with a fresh editor and recorder, while tables that reuse
 * one editor reset its text and selection for each row.
 */
#include "framework/TEditSearch.h"

#include "framework/CommandIds.h"
#include "framework/TCommandEnabler.h"
#include "platform/MessageBox.h"
#include "tests/framework/TEditTestSupport.h"
#include "tests/support/ModalBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Action = TFindReplaceDialog::Action;
using Data = TFindReplaceDialog::TData;
using platform::testhook::Recorder;
using Selection = std::pair<std::size_t, std::size_t>;

constexpr std::uint32_t Down = TFindReplaceDialog::Down;
// Up is the absence of Down and has no bit of its own. Flags given without Down, such as MatchCase
// alone, therefore search backwards.
constexpr std::uint32_t Up = 0;
constexpr std::uint32_t MatchCase = TFindReplaceDialog::MatchCase;
constexpr std::uint32_t WholeWord = TFindReplaceDialog::WholeWord;

// Fills the settings in the order flags, text sought, replacement. By default the search runs
// forward, ignores case and replaces with nothing. Flags passed by a caller take the place of the
// default, so a forward search has to name Down again, as in Down | MatchCase.
Data Seek(std::string what, std::uint32_t flags = Down, std::string with = {})
{
    return Data{flags, std::move(what), std::move(with)};
}

class TEditSearchTest : public testing::Test {
protected:
    void SetUp() override { tedittest::NameApplication(); }

    TEditSearch edit;
    // Catches the boxes and beeps the editor raises, so a test can count them and is not held up
    // by a modal box.
    Recorder recorder;
};

// Each row starts from a selection and expects either the match selected next or no match at all.
// A forward search begins at the end of the selection and a backward one at its start. In "ab Ab
// ab", going forward from {0, 2} gives {3, 5}, going backward from there wraps round to {6, 8}.
TEST_F(TEditSearchTest, FindNextSelectsTheNextMatchAndGoesOnFromTheOtherEnd)
{
    struct Case {
        const char *name;
        std::string text;
        Selection from;
        Data data;
        // Empty when nothing should be found; the selection must then stay at `from`.
        std::optional<Selection> found;
    };
    // Offsets count bytes, not characters. In the row with line breaks, the accented letter takes
    // bytes 0 and 1, CR, LF, the zero byte and the blank take 2 to 5, so the second letter is at
    // {6, 8}. The length 8 is given because the zero byte would otherwise end the string early.
    const std::vector<Case> cases = {
        {"forward from the start", "ab Ab ab", {0, 0}, Seek("ab"), Selection{0, 2}},
        {"forward past the selection", "ab Ab ab", {0, 2}, Seek("ab"), Selection{3, 5}},
        {"match case skips other case", "ab Ab ab", {0, 2}, Seek("ab", Down | MatchCase), Selection{6, 8}},
        {"forward wraps to the start", "ab Ab ab", {6, 8}, Seek("ab"), Selection{0, 2}},
        {"backward", "ab Ab ab", {6, 8}, Seek("ab", Up), Selection{3, 5}},
        {"backward wraps to the end", "ab Ab ab", {0, 2}, Seek("ab", Up), Selection{6, 8}},
        {"a single match is found again", "xx ab", {3, 5}, Seek("ab"), Selection{3, 5}},
        {"whole words", "abc ab", {0, 0}, Seek("ab", Down | WholeWord), Selection{4, 6}},
        {"offsets in bytes after line breaks",
         std::string("\xC3\xA9\r\n\0 \xC3\xA9", 8),
         {2, 2},
         Seek("\xC3\xA9"),
         Selection{6, 8}},
        {"case folds beyond ASCII", "x \xC3\x89", {0, 0}, Seek("\xC3\xA9"), Selection{2, 4}},
        {"nothing there", "ab", {0, 0}, Seek("zz"), std::nullopt},
        {"case differs", "AB", {0, 0}, Seek("ab", Down | MatchCase), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves the whole table, so a box from an earlier row would be counted again
        // in this one.
        recorder.clear();
        edit.SetText(c.text);
        edit.SetSelection(c.from.first, c.from.second);
        EXPECT_EQ(edit.DoSearch(Action::FindNext, c.data), c.found.has_value());
        // For a failed search value_or falls back to the starting selection, which checks that a
        // miss moves nothing.
        EXPECT_EQ(edit.GetSelection(), c.found.value_or(c.from));
        EXPECT_EQ(recorder.boxes().size(), c.found ? 0u : 1u);
    }
}

// Both a plain search and a Replace All report a miss in the same way. The box names the text
// sought, so the second one says "x" and not the replacement "y".
TEST_F(TEditSearchTest, NothingFoundIsToldWithTheTextSoughtAndNoBeep)
{
    edit.SetText("abc");
    EXPECT_FALSE(edit.DoSearch(Action::FindNext, Seek("\xC3\xA9t\xC3\xA9")));
    EXPECT_FALSE(edit.DoSearch(Action::ReplaceAll, Seek("x", Down, "y")));
    // `shown` holds beeps as well as boxes, so a count of exactly two also proves that neither
    // miss rang the bell. It must hold before the loop indexes the first two entries.
    ASSERT_EQ(recorder.shown.size(), 2u);
    // The pairs deduce the literals as plain pointers, which gives both the same type although the
    // literals differ in length; a braced list needs that to be looped over.
    for (const auto &[shown, sought] :
         {std::pair{recorder.shown[0], "\xC3\xA9t\xC3\xA9"}, std::pair{recorder.shown[1], "x"}}) {
        EXPECT_EQ(shown.kind, platform::testhook::Shown::Kind::Box);
        EXPECT_EQ(shown.text, std::string("Cannot find \"") + sought + "\".");
        EXPECT_EQ(shown.caption, "Varnolt");
        EXPECT_EQ(shown.icon, platform::Icon::Information);
        EXPECT_EQ(shown.buttons, platform::Buttons::Ok);
        EXPECT_EQ(shown.owner, &edit);
    }
    EXPECT_EQ(edit.GetText(), "abc");
}

// Follows the settings from one command to the next: the dialog stores what was sought, Find Next
// reuses it without a dialog, and the Replace dialog opens with it filled in.
TEST_F(TEditSearchTest, FindDialogThenNextRepeatTheSearch)
{
    framework::testhook::FindReplaceAnswerer dialogs;
    edit.SetText("one two one two");
    // Nothing has been sought yet, so Find Next has no text to repeat and must be disabled.
    TCommandEnabler before(CM_EDITFINDNEXT);
    edit.DispatchEnabler(before);
    EXPECT_FALSE(before.IsEnabled());

    // The answerer plays the user: each step is a button pressed together with the settings in the
    // dialog at that moment.
    dialogs.steps = {{Action::FindNext, Seek("two")}};
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITFIND));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, TFindReplaceDialog::Kind::Find);
    EXPECT_EQ(edit.GetSelection(), Selection(4, 7));

    TCommandEnabler after(CM_EDITFINDNEXT);
    edit.DispatchEnabler(after);
    EXPECT_TRUE(after.IsEnabled());
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITFINDNEXT));
    // The text has "two" at {4, 7} and {12, 15}. The first repeat reaches the second match, the
    // next one wraps back to the first.
    EXPECT_EQ(edit.GetSelection(), Selection(12, 15));
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITFINDNEXT));
    EXPECT_EQ(edit.GetSelection(), Selection(4, 7));

    // The next dialog starts from the last settings.
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITREPLACE));
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].kind, TFindReplaceDialog::Kind::Replace);
    EXPECT_EQ(dialogs.requests[1].data.FindWhat, "two");
    EXPECT_TRUE(recorder.shown.empty());
}

// Replace works on the selection: if that is a match it is replaced, and the search then moves on.
// The replacement is four bytes long, so later offsets shift by three for each match replaced.
TEST_F(TEditSearchTest, ReplaceChangesTheMatchAtHandThenFindsTheNext)
{
    framework::testhook::FindReplaceAnswerer dialogs;
    edit.SetText("a-a\r\na");
    const Data data = Seek("a", Down, "\xC3\xA9\xC3\xA9");
    // Find Next selects {0, 1}. The first Replace turns it into four bytes and selects the next
    // match at {5, 6}. The second replaces that one and selects the last letter, now behind 4 + 1
    // + 4 + 2 bytes, at {11, 12}, which stays unreplaced.
    dialogs.steps = {{Action::FindNext, data}, {Action::Replace, data}, {Action::Replace, data}};
    edit.DispatchCommand(CM_EDITREPLACE);
    EXPECT_EQ(edit.GetText(), "\xC3\xA9\xC3\xA9-\xC3\xA9\xC3\xA9\r\na");
    EXPECT_EQ(edit.GetSelection(), Selection(11, 12));
    EXPECT_TRUE(edit.IsModified());
}

// Four letters match, since case is ignored, and the replacement holds a line break of its own.
// Four times 4 bytes plus the 4 bytes left alone make the 20 expected. A single Undo has to take
// back the four replacements together.
TEST_F(TEditSearchTest, ReplaceAllIsOneStepThatUndoes)
{
    const std::string text("a\0A-a\r\na", 8);
    edit.SetText(text);
    ASSERT_TRUE(edit.DoSearch(Action::ReplaceAll, Seek("a", Down, "<\r\n>")));
    EXPECT_EQ(edit.GetText(), std::string("<\r\n>\0<\r\n>-<\r\n>\r\n<\r\n>", 20));
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
}

// The text is exactly at the limit of 5 bytes. Replacing one match would need 6 and replacing both
// 7, so either action must leave the text whole, with no partial replacement. The refusal beeps
// once and shows no box, unlike a search that finds nothing.
TEST_F(TEditSearchTest, ReplaceBeyondTheTextLimitIsRefusedWithTheBell)
{
    for (const Action action : {Action::Replace, Action::ReplaceAll}) {
        recorder.clear();
        edit.SetTextLimit(TEdit::NoLimit);
        edit.SetText("ab ab");
        edit.SetTextLimit(5);
        // Replace needs a match selected beforehand; with an empty selection it would only search
        // and never meet the limit.
        edit.SetSelection(0, 2);
        EXPECT_FALSE(edit.DoSearch(action, Seek("ab", Down, "abc")));
        EXPECT_EQ(edit.GetText(), "ab ab");
        EXPECT_EQ(recorder.beeps(), std::vector<platform::Beep>{platform::Beep::Default});
        EXPECT_TRUE(recorder.boxes().empty());
    }
}

} // namespace

namespace {

// The real Find dialog, driven by the keys and the mouse of a user.
class FindDialogTest : public TEditSearchTest {
protected:
    // Compares the whole label, mnemonic ampersand included, so callers write "&Find Next". A
    // missing button is recorded as a failure and gives null, which callers must check before
    // clicking.
    static QPushButton *Button(QDialog &dialog, const QString &text)
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Takes the first line edit in the dialog. In the Replace dialog, which has two, that is the
    // field for the text sought.
    static QLineEdit *FindWhat(QDialog &dialog) { return dialog.findChild<QLineEdit *>(); }
};

// A click on Find Next moves the keyboard focus, so the test returns to the field and presses
// Enter once more. The three searches have to walk through the three matches in turn, each
// starting from the one before.
TEST_F(FindDialogTest, EnterInFindWhatSearchesAlsoAfterAClickOnFindNext)
{
    edit.SetText("one two one two one two");
    edit.show();
    std::vector<Selection> found;
    // Runs inside the modal dialog and ends by pressing Escape to close it. An ASSERT in here
    // leaves only this function, so the checks after the command still run.
    testsupport::ModalDriver<TFindReplaceDialog> driver([&](TFindReplaceDialog &dialog) {
        QApplication::setActiveWindow(&dialog);
        QLineEdit *what = FindWhat(dialog);
        ASSERT_NE(what, nullptr);
        QTest::keyClicks(what, "two");
        QTest::keyClick(what, Qt::Key_Return);
        found.push_back(edit.GetSelection());
        QPushButton *next = Button(dialog, "&Find Next");
        ASSERT_NE(next, nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
        found.push_back(edit.GetSelection());
        QTest::mouseClick(what, Qt::LeftButton);
        QTest::keyClick(what, Qt::Key_Return);
        found.push_back(edit.GetSelection());
        QTest::keyClick(what, Qt::Key_Escape);
    });
    edit.DispatchCommand(CM_EDITFIND);
    // Without this, a dialog that never opened would show up only as missing selections.
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(found, (std::vector<Selection>{{4, 7}, {12, 15}, {20, 23}}));
    EXPECT_TRUE(recorder.shown.empty());
}

// Nothing is typed as the replacement, so each "X" is deleted. The bytes on either side then touch
// and have to be read anew: CR and LF as one line break, the two halves as one letter.
TEST_F(FindDialogTest, ReplaceAllJoinsTheBytesThatMeetAsDeletingThemByHandDoes)
{
    // A CR and an LF on either side of one match, the two halves of an
    // "\xC3\xA9" on either side of another.
    const std::string text = "a\rX\nb\xC3"
                             "X\xA9"
                             "c";
    edit.SetText(text);
    edit.show();
    testsupport::ModalDriver<TFindReplaceDialog> driver([&](TFindReplaceDialog &dialog) {
        QApplication::setActiveWindow(&dialog);
        QTest::keyClicks(FindWhat(dialog), "X");
        if (QPushButton *all = Button(dialog, "Replace &All"))
            QTest::mouseClick(all, Qt::LeftButton);
        QTest::keyClick(FindWhat(dialog), Qt::Key_Escape);
    });
    edit.DispatchCommand(CM_EDITREPLACE);
    ASSERT_EQ(driver.seen, 1);
    // The literal is split before the "c", which would otherwise be taken as a further hex digit
    // of the escape.
    EXPECT_EQ(edit.GetText(), "a\r\nb\xC3\xA9"
                              "c");
    // The text and the document can disagree: the bytes may be right while the display still holds
    // separate pieces. So the line count and the text of the last block are checked too.
    EXPECT_EQ(edit.GetNumLines(), 2);
    EXPECT_EQ(edit.document()->lastBlock().text(), QString::fromUtf8("b\xC3\xA9"
                                                                     "c"));
    // The letter is found as a letter.
    EXPECT_TRUE(edit.DoSearch(Action::FindNext, Seek("\xC3\xA9")));
    EXPECT_TRUE(recorder.shown.empty());
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text) << "one step for Undo";
}

// Text that looks like markup must reach the user literally. A label left to detect the format
// itself would show "x" in bold and turn the entity into an ampersand.
TEST_F(FindDialogTest, NothingFoundShowsTheTextSoughtAsTyped)
{
    edit.SetText("abc");
    edit.show();
    // Lets the message box open, because the format of its label can be checked only on the box
    // itself.
    recorder.mode = Recorder::Boxes::Shown;
    QString shown;
    // This driver is set up ahead of the dialog's, as the box opens while Enter is still being
    // handled inside the dialog. Pressing Return closes the box, and only then can the dialog go
    // on to its Escape.
    testsupport::ModalBoxDriver box([&](QMessageBox &b) {
        // The prefix makes a label in another format fail the comparison at the end, even if its
        // text is right.
        if (QLabel *label = testsupport::ModalBoxDriver::MessageLabel(b))
            shown = label->textFormat() == Qt::PlainText ? label->text() : "(not plain) " + label->text();
        QTest::keyClick(&b, Qt::Key_Return);
    });
    testsupport::ModalDriver<TFindReplaceDialog> dialog([&](TFindReplaceDialog &d) {
        QTest::keyClicks(FindWhat(d), "<b>x</b> &amp;");
        QTest::keyClick(FindWhat(d), Qt::Key_Return);
        QTest::keyClick(FindWhat(d), Qt::Key_Escape);
    });
    edit.DispatchCommand(CM_EDITFIND);
    EXPECT_EQ(box.seen, 1);
    EXPECT_EQ(shown, "Cannot find \"<b>x</b> &amp;\".");
}

} // namespace

namespace {

// Find and Replace as a user meets them in the real Replace dialog: what is
// sought typed, the options clicked, one button pressed.
class ReplaceDialogTest : public FindDialogTest {
protected:
    struct Press {
        QString findWhat;
        QString replaceWith;
        std::vector<QString> options; // the check boxes and radio buttons clicked
        QString button;
        // How often the button is pressed in one session of the dialog.
        int presses = 1;
    };
    // Plays one whole session: fill in both fields, click the options, press the button, leave
    // with Escape. Typing adds to what a field already holds and a click toggles a check box, so
    // the caller has to clear the stored settings first.
    void Use(const Press &press)
    {
        testsupport::ModalDriver<TFindReplaceDialog> driver([&](TFindReplaceDialog &dialog) {
            QApplication::setActiveWindow(&dialog);
            const auto fields = dialog.findChildren<QLineEdit *>();
            ASSERT_EQ(fields.size(), 2);
            QTest::keyClicks(fields[0], press.findWhat);
            QTest::keyClicks(fields[1], press.replaceWith);
            for (const QString &option : press.options)
                for (QAbstractButton *box : dialog.findChildren<QAbstractButton *>())
                    if (box->text() == option)
                        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            if (QPushButton *button = Button(dialog, press.button))
                for (int i = 0; i < press.presses; ++i)
                    QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(fields[0], Qt::Key_Escape);
        });
        edit.DispatchCommand(CM_EDITREPLACE);
        EXPECT_EQ(driver.seen, 1);
    }
};

TEST_F(ReplaceDialogTest, WhatIsFoundAndReplacedIsExactlyWhatIsSought)
{
    const QString nbsp(QChar(0x00A0));
    const QString wholeWord = "Match &whole word only";
    struct Case {
        const char *name;
        std::string text;
        Selection from;
        Press press;
        std::string after;
        Selection selected;
    };
    // In "a..", the first dot at {1, 2} is refused as a whole word, and the search must resume
    // right where it ends to find {2, 3}. In the upward row, the first press selects {2, 3}, the
    // second replaces it and selects {0, 1}, the third replaces that and wraps to the end of "aa
    // aa" at {4, 5}. Going on from behind the inserted text would find the new letters again.
    const std::vector<Case> cases = {
        {"a blank is not a no-break space",
         "a\xC2\xA0"
         "b c",
         {0, 0},
         {" ", "_", {}, "Replace &All"},
         "a\xC2\xA0"
         "b_c",
         {5, 5}},
        {"a no-break space is found",
         "a b\xC2\xA0"
         "c",
         {0, 0},
         {nbsp, "", {}, "&Find Next"},
         "a b\xC2\xA0"
         "c",
         {3, 5}},
        {"a whole word where a refused one ends", "a..", {0, 0}, {".", "", {wholeWord}, "&Find Next"}, "a..", {2, 3}},
        {"an accent belongs to its word",
         "cafe\xCC\x81 cafe",
         {0, 0},
         {"cafe", "", {wholeWord}, "&Find Next"},
         "cafe\xCC\x81 cafe",
         {7, 11}},
        {"a selected part of a word is no whole word",
         "ab abc ab",
         {3, 5},
         {"ab", "x", {wholeWord}, "&Replace"},
         "ab abc ab",
         {7, 9}},
        {"replacing upwards goes on before what it put in",
         "a a",
         {3, 3},
         {"a", "aa", {"&Up"}, "&Replace", 3},
         "aa aa",
         {4, 5}},
    };
    edit.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog opens with the last settings, so a row would otherwise inherit the text and
        // options of the one before.
        edit.SearchData = {};
        edit.SetText(c.text);
        edit.SetSelection(c.from.first, c.from.second);
        Use(c.press);
        EXPECT_EQ(edit.GetText(), c.after);
        EXPECT_EQ(edit.GetSelection(), c.selected);
        EXPECT_TRUE(recorder.shown.empty());
        recorder.clear();
    }
}

} // namespace

namespace {

// Lines copied from a document and pasted into the dialog's fields: as an
// edit control of one line, each keeps the first line, so what is sought
// can be found and no lone line feed is put into the document.
TEST_F(FindDialogTest, APasteIntoEitherFieldKeepsItsFirstLine)
{
    edit.SetText("one two\r\nthree two");
    edit.show();
    std::vector<QString> fieldsAfterPaste;
    testsupport::ModalDriver<TFindReplaceDialog> driver([&](TFindReplaceDialog &dialog) {
        QApplication::setActiveWindow(&dialog);
        const auto fields = dialog.findChildren<QLineEdit *>();
        ASSERT_EQ(fields.size(), 2);
        QGuiApplication::clipboard()->setText("two\r\nthree");
        QTest::keyClick(fields[0], Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText("X\nY");
        QTest::keyClick(fields[1], Qt::Key_V, Qt::ControlModifier);
        // Read before the button is pressed, so that a wrong paste can be told from a wrong
        // replacement.
        fieldsAfterPaste = {fields[0]->text(), fields[1]->text()};
        if (QPushButton *all = Button(dialog, "Replace &All"))
            QTest::mouseClick(all, Qt::LeftButton);
        QTest::keyClick(fields[0], Qt::Key_Escape);
    });
    edit.DispatchCommand(CM_EDITREPLACE);
    ASSERT_EQ(driver.seen, 1);
    EXPECT_EQ(fieldsAfterPaste, (std::vector<QString>{"two", "X"}));
    EXPECT_EQ(edit.GetText(), "one X\r\nthree X");
    EXPECT_TRUE(recorder.shown.empty());
}

} // namespace
