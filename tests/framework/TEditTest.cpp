/*
 * Checks that the editor keeps a document byte for byte while it shows and edits it as text. Tests
 * put bytes in with SetText, Insert, key events or the clipboard, then compare GetText, which
 * takes the text out again, with the exact bytes expected. Other checks cover the line count, the
 * modified flag, the undo steps and the enabling of commands. The clipboard is shared by the whole
 * application, so the fixture empties it before each test. Offsets and the text limit count bytes,
 * and a line break is the pair CR LF.
 */
#include "framework/TEdit.h"

#include "framework/ByteText.h"
#include "framework/CommandIds.h"
#include "framework/TCommandEnabler.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "tests/framework/TEditTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testhook::Recorder;

class TEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        tedittest::NameApplication();
        QGuiApplication::clipboard()->clear();
    }

    static void SetClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    // Sends the text in a single key press without a key code. A character outside the basic
    // plane, which takes two UTF-16 units, thus arrives whole.
    static void Type(QWidget &widget, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&widget, &press);
    }

    // Tells whether the editor would enable the command. It also expects the editor to handle the
    // enabler at all, so a command nobody answers is reported as a failure with its id and not
    // just as disabled.
    static bool Enabled(TEdit &edit, int id)
    {
        TCommandEnabler ce(id);
        EXPECT_TRUE(edit.DispatchEnabler(ce)) << id;
        return ce.IsEnabled();
    }

    TEdit edit;
};

TEST_F(TEditTest, GivesBackEveryByteItWasGiven)
{
    const std::string bytes = tedittest::AwkwardBytes();
    ASSERT_TRUE(edit.SetText(bytes));
    EXPECT_EQ(edit.GetText(), bytes);
    EXPECT_EQ(edit.GetTextLen(), bytes.size());
    // A no-break space is not turned into a blank.
    ASSERT_TRUE(edit.SetText("a\xC2\xA0"
                             "b"));
    // The literal is in two parts because "b" is a hex digit and would be read into the escape
    // before it.
    EXPECT_EQ(edit.GetText(), "a\xC2\xA0"
                              "b");
}

TEST_F(TEditTest, CountsLinesAtCrLfOnly)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {""}},           {"one", {"one"}},         {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a", ""}}, {"a\rb\nc", {"a\rb\nc"}}, {"\r\r\n\xC3\xA9", {"\r", "\xC3\xA9"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        edit.SetText(c.text);
        // Must stop here on a mismatch, since the loop below indexes the expected lines by the
        // editor's own count.
        ASSERT_EQ(edit.GetNumLines(), int(c.lines.size()));
        for (int i = 0; i < edit.GetNumLines(); ++i)
            EXPECT_EQ(edit.GetLine(i), c.lines[std::size_t(i)]);
        // Asking for the line just past the last gives an empty string.
        EXPECT_EQ(edit.GetLine(edit.GetNumLines()), "");
    }
}

TEST_F(TEditTest, TypedTextBecomesUtf8AndLineBreaksCrLf)
{
    QTest::keyClicks(&edit, "a");
    Type(edit, QString::fromUtf8("\xC3\xA9"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::ShiftModifier); // no U+2028 line separator
    // Tab has to insert a tab character and not move the focus on.
    QTest::keyClick(&edit, Qt::Key_Tab);
    Type(edit, QString::fromUtf8("\xE2\x82\xAC")); // the euro sign
    Type(edit, QString::fromUcs4(U"\U0001F600", 1));
    EXPECT_EQ(edit.GetText(), "a\xC3\xA9\r\n\r\n\t\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_TRUE(edit.IsModified());

    // Backspace removes one character, however many bytes it has: first the four of U+1F600, then
    // the three of the euro sign, then the tab.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.GetText(), "a\xC3\xA9\r\n\r\n");
}

// The editor uses mark characters to show bytes that are not text. If a user types such a
// character, it has to come out as its own three bytes of UTF-8 and not as the zero byte that the
// mark stands for.
TEST_F(TEditTest, TypingAMarkCharacterKeepsItsBytes)
{
    Type(edit, QString(QChar(ByteText::MarkFor(0))));
    EXPECT_EQ(edit.GetText(), "\xEF\x9C\x80");
}

// The paste replaces "SEL" at {1, 4} and leaves the brackets, which would show a byte lost at
// either end. A bare LF becomes CR LF, while an existing CR LF must not gain a second CR.
TEST_F(TEditTest, OrdinaryPasteTakesClipboardTextWithCrLfLineBreaks)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {"x\ny", "<x\r\ny>"},
        {"x\r\ny\n", "<x\r\ny\r\n>"},
        {QString::fromUtf8("\xC3\xA9\tz"), "<\xC3\xA9\tz>"},
    };
    for (const auto &[clip, expected] : cases) {
        SCOPED_TRACE(clip.toStdString());
        edit.SetText("<SEL>");
        edit.SetSelection(1, 4);
        SetClipboardText(clip);
        ASSERT_TRUE(edit.Paste());
        EXPECT_EQ(edit.GetText(), expected);
    }
}

TEST_F(TEditTest, CopyAndPasteBetweenEditorsKeepEveryByte)
{
    // The brackets around the bytes stay outside the selection, so the copy has to start and end
    // at exact byte places.
    const std::string bytes = tedittest::AwkwardBytes();
    edit.SetText("[" + bytes + "]");
    edit.SetSelection(1, 1 + bytes.size());
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITCOPY));

    TEdit other;
    // The target already holds a zero byte with the cursor behind it, so the paste must cope with
    // awkward content on both sides.
    other.SetText(std::string("\0", 1));
    other.SetSelection(1, 1);
    ASSERT_TRUE(other.DispatchCommand(CM_EDITPASTE));
    EXPECT_EQ(other.GetText(), std::string("\0", 1) + bytes);

    // Other programs see text, with LF line ends.
    edit.SetText(std::string("a\0b\r\nc", 6));
    // Six bytes are selected but five characters arrive, as CR LF becomes LF. The zero byte
    // remains, which is why the lengths are spelled out.
    edit.SetSelection(0, 6);
    edit.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\0b\nc", 5));
}

// The selection {1, 4} holds a zero byte in its middle, and the clipboard must still receive what
// follows it.
TEST_F(TEditTest, CutMovesTheSelectionToTheClipboard)
{
    edit.SetText(std::string("ab\0cd", 5));
    edit.SetSelection(1, 4);
    ASSERT_TRUE(edit.DispatchCommand(CM_EDITCUT));
    EXPECT_EQ(edit.GetText(), "ad");
    EXPECT_EQ(platform::clipboard::Text(), std::string("b\0c", 3));
}

// What counts is the length after the edit: a selection about to be replaced is subtracted first,
// so 10 bytes over a selection of 5 fit a limit of 10. A two-byte letter or a line break added to
// 9 bytes would make 11 and is refused whole. A refusal beeps once and leaves both the text and
// the modified flag alone.
TEST_F(TEditTest, TextLimitRefusesLongerTextWithTheBell)
{
    struct Case {
        const char *name;
        std::string initial;
        std::size_t selStart, selEnd;
        // Makes the edit and tells whether it went in. For key presses, which return nothing, the
        // row works this out from the length: 11 would mean that the key got past the limit.
        std::function<bool(TEdit &)> edit;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"paste that fits exactly", "01234", 5, 5, [](TEdit &e) { return e.Insert("12345"); }, true},
        {"paste one byte over", "01234", 5, 5, [](TEdit &e) { return e.Insert("123456"); }, false},
        {"paste over a selection", "01234", 0, 5, [](TEdit &e) { return e.Insert("1234567890"); }, true},
        {"two-byte character at the edge", "012345678", 9, 9, [](TEdit &e) { return e.Insert("\xC3\xA9"); }, false},
        {"clipboard paste", "01234", 5, 5,
         [](TEdit &e) {
             platform::clipboard::SetText("123456");
             return e.Paste();
         },
         false},
        {"typed key", "0123456789", 10, 10,
         [](TEdit &e) {
             QTest::keyClick(&e, Qt::Key_X);
             return e.GetTextLen() == 11;
         },
         false},
        {"typed line break", "012345678", 9, 9,
         [](TEdit &e) {
             QTest::keyClick(&e, Qt::Key_Return);
             return e.GetTextLen() == 11;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the single beep expected belongs to this row.
        Recorder recorder;
        edit.SetTextLimit(TEdit::NoLimit);
        edit.SetText(c.initial);
        const std::string before = edit.GetText();
        edit.SetTextLimit(10);
        edit.SetSelection(c.selStart, c.selEnd);
        EXPECT_EQ(c.edit(edit), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(recorder.shown.empty());
        } else {
            EXPECT_EQ(edit.GetText(), before);
            EXPECT_FALSE(edit.IsModified());
            EXPECT_EQ(recorder.beeps(), std::vector<platform::Beep>{platform::Beep::Default});
            EXPECT_TRUE(recorder.boxes().empty());
        }
    }
}

// SetText obeys the limit too, but reports a refusal only through its result, without the bell. A
// text as long as the limit is accepted.
TEST_F(TEditTest, SetTextBeyondTheLimitChangesNothing)
{
    Recorder recorder;
    edit.SetText("keep");
    edit.SetTextLimit(4);
    EXPECT_TRUE(edit.SetText("four"));
    EXPECT_FALSE(edit.SetText("fives"));
    EXPECT_EQ(edit.GetText(), "four");
    EXPECT_TRUE(recorder.shown.empty());
}

// Undo must bring back the bytes after edits by command, by Insert and by SetText alike, with the
// zero byte and the line break in their places.
TEST_F(TEditTest, UndoRestoresWhatAnEditChanged)
{
    const std::vector<std::pair<const char *, std::function<void(TEdit &)>>> edits = {
        {"clear all", [](TEdit &e) { e.DispatchCommand(CM_EDITCLEAR); }},
        {"delete",
         [](TEdit &e) {
             e.SetSelection(1, 3);
             e.DispatchCommand(CM_EDITDELETE);
         }},
        {"insert", [](TEdit &e) { e.Insert("\r\n\xFF"); }},
        {"set text", [](TEdit &e) { e.SetText("other"); }},
    };
    for (const auto &[name, change] : edits) {
        SCOPED_TRACE(name);
        edit.SetText(std::string("a\0b\r\nc", 6));
        edit.ClearModify();
        change(edit);
        // Guards the check below: a change that did nothing would make Undo appear to work.
        ASSERT_NE(edit.GetText(), std::string("a\0b\r\nc", 6));
        edit.Undo();
        EXPECT_EQ(edit.GetText(), std::string("a\0b\r\nc", 6));
    }
}

// Undoes step by step back to the start, noting the text before each step, then redoes and
// compares in the opposite order. How many steps the edits make is left open, since the loop takes
// them as they come.
TEST_F(TEditTest, CtrlYRedoesWhatUndoTookBackByteForByte)
{
    const std::string start = tedittest::AwkwardBytes();
    edit.SetText(start);
    // Drops the steps made so far, so that undoing ends at `start` and not at the empty editor
    // before SetText.
    edit.StartUndoHere();
    edit.show();
    // Edits of each kind, where bytes meet marks and line breaks.
    edit.SetSelection(3, 3);
    QTest::keyClick(&edit, Qt::Key_Backspace); // a CR LF and a lone CR come apart
    Type(edit, QString::fromUtf8("\xC3\xA9"));
    QTest::keyClick(&edit, Qt::Key_Return);
    SetClipboardText(QStringLiteral("p\nq"));
    ASSERT_TRUE(edit.Paste());
    edit.SetSelection(100, 140);
    QTest::keyClick(&edit, Qt::Key_Delete);
    const std::string edited = edit.GetText();
    ASSERT_NE(edited, start);

    // The first entry is the fully edited text and the last is one step after the start, so
    // redoing has to go through the list from the back.
    std::vector<std::string> states;
    while (edit.document()->isUndoAvailable()) {
        states.push_back(edit.GetText());
        edit.Undo();
    }
    EXPECT_EQ(edit.GetText(), start);
    EXPECT_FALSE(edit.IsModified()) << "back where the text started";
    for (auto it = states.rbegin(); it != states.rend(); ++it) {
        QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(edit.GetText(), *it);
    }
    EXPECT_EQ(edit.GetText(), edited);
    EXPECT_TRUE(edit.IsModified());
    // A redo with nothing left must not alter the text.
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit.GetText(), edited) << "nothing left to redo";
}

// Moving the cursor or pressing a modifier may not make a step, as the user would then press Undo
// with no visible effect. After one letter is typed, the Left and Escape that follow must also
// leave the count at one.
TEST_F(TEditTest, KeysThatChangeNothingAddNoStepForUndo)
{
    edit.SetText("one\r\ntwo\r\nthree");
    edit.StartUndoHere();
    edit.show();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Shift,
                              Qt::Key_Control, Qt::Key_Alt, Qt::Key_Home}) {
        QTest::keyClick(&edit, key);
        EXPECT_FALSE(edit.IsModified()) << key;
    }
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    QTest::keyClick(&edit, Qt::Key_A);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.document()->availableUndoSteps(), 1);
    edit.Undo();
    EXPECT_EQ(edit.GetText(), "one\r\ntwo\r\nthree");
    EXPECT_FALSE(edit.IsModified());
}

TEST_F(TEditTest, ModifiedFlagFollowsUserEdits)
{
    edit.SetText("text");
    EXPECT_FALSE(edit.IsModified());
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_TRUE(edit.IsModified());
    edit.ClearModify();
    EXPECT_FALSE(edit.IsModified());
    edit.SetModify(true);
    EXPECT_TRUE(edit.IsModified());
}

// Each row prepares a new editor and then asks for one command. Undo follows the modified state,
// so SetText leaves it disabled and Insert enables it. Paste depends on the clipboard holding
// text, not on its holding something.
TEST_F(TEditTest, EnablersFollowTheEditorsState)
{
    struct Case {
        const char *name;
        int id;
        std::function<void(TEdit &)> state;
        bool enabled;
    };
    const auto text = [](TEdit &e) { e.SetText("abc"); };
    const auto selected = [](TEdit &e) {
        e.SetText("abc");
        e.SetSelection(0, 1);
    };
    const std::vector<Case> cases = {
        {"undo, unmodified", CM_EDITUNDO, text, false},
        {"undo, modified", CM_EDITUNDO, [](TEdit &e) { e.Insert("x"); }, true},
        {"cut, no selection", CM_EDITCUT, text, false},
        {"cut, selection", CM_EDITCUT, selected, true},
        {"copy, no selection", CM_EDITCOPY, text, false},
        {"copy, selection", CM_EDITCOPY, selected, true},
        {"delete, no selection", CM_EDITDELETE, text, false},
        {"delete, selection", CM_EDITDELETE, selected, true},
        {"clear, empty", CM_EDITCLEAR, [](TEdit &e) { e.SetText(""); }, false},
        {"clear, text", CM_EDITCLEAR, text, true},
        {"paste, empty clipboard", CM_EDITPASTE, [](TEdit &) { QGuiApplication::clipboard()->clear(); }, false},
        {"paste, clipboard text", CM_EDITPASTE, [](TEdit &) { SetClipboardText("t"); }, true},
        {"paste, clipboard image only", CM_EDITPASTE,
         [](TEdit &) {
             // Not deleted here, because the clipboard takes ownership of the data in setMimeData.
             auto *data = new QMimeData;
             data->setData("image/png", "x");
             QGuiApplication::clipboard()->setMimeData(data);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each row keeps edits, and with them the Undo state, from carrying over.
        // The clipboard does carry over, so each paste row sets it itself.
        TEdit fresh;
        c.state(fresh);
        EXPECT_EQ(Enabled(fresh, c.id), c.enabled);
    }
}

// Qt sends ShortcutOverride before it looks for a matching shortcut, and a widget that accepts it
// takes the key for itself. Text widgets do so for these keys by default; here the event must stay
// unaccepted so that the frame's accelerators get it.
TEST_F(TEditTest, StandardKeysAreLeftToTheFramesAccelerators)
{
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo}) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QKeyEvent override(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
        // A new event counts as accepted, so without this the check would fail even if the editor
        // ignored the event.
        override.setAccepted(false);
        QApplication::sendEvent(&edit, &override);
        EXPECT_FALSE(override.isAccepted()) << QKeySequence(key).toString().toStdString();
    }
}

} // namespace

namespace {

// Bytes brought together by an edit read as they would in a file opened
// afresh: the lines, the characters and what is saved agree.
TEST_F(TEditTest, BytesThatMeetAtAnEditReadAsTheyWouldInAFile)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::size_t cutFrom, cutTo; // the bytes deleted
        std::string joined;
        int lines;
        int characters;     // what the first line shows
        std::size_t cursor; // the byte place the cursor ends at: before what it fell inside
    } cases[] = {
        {"CR and LF become a line break", "a\rb\nc", 2, 3, "a\r\nc", 2, 1, 1},
        {"two halves of UTF-8 become a letter", "\xC3-\xA9", 1, 2, "\xC3\xA9", 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same byte is deleted in two ways: selected and removed, or with Backspace from just
        // behind it. Both must give the same text, cursor and single undo step.
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "Backspace" : "Delete");
            ASSERT_TRUE(edit.SetText(c.bytes));
            if (byKey) {
                edit.SetSelection(c.cutTo, c.cutTo);
                QTest::keyClick(&edit, Qt::Key_Backspace);
            } else {
                edit.SetSelection(c.cutFrom, c.cutTo);
                edit.DeleteSelection();
            }
            EXPECT_EQ(edit.GetText(), c.joined);
            EXPECT_EQ(edit.GetNumLines(), c.lines);
            // The byte count cannot show whether the halves were joined, so this counts what the
            // first line displays.
            EXPECT_EQ(edit.document()->firstBlock().text().size(), c.characters);
            EXPECT_EQ(edit.GetSelection(), std::make_pair(c.cursor, c.cursor));
            edit.Undo();
            EXPECT_EQ(edit.GetText(), c.bytes) << "one step for Undo";
        }
    }
}

// Inserting can bring bytes together as deleting does. The lone CR is no line break until the LF
// lands behind it, which makes the count two.
TEST_F(TEditTest, TypingBesideAMarkJoinsItWhenTheBytesDo)
{
    ASSERT_TRUE(edit.SetText("x\r"));
    edit.SetSelection(2, 2);
    edit.Insert("\n");
    EXPECT_EQ(edit.GetText(), "x\r\n");
    EXPECT_EQ(edit.GetNumLines(), 2);
}

} // namespace
