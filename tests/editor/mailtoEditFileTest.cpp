/*
 * Runs the editor's paste, translate and select commands through command routing and checks the
 * text, the modified flag, the boxes and beeps, and the busy cursor they leave. Most tests share a
 * fixture in which an editor writes to a text store while a recorder takes the boxes and beeps and
 * can answer them. Input comes from the application's clipboard, which all tests share, or from
 * SetText, so the starting state has to be set before a command runs. Translation turns form data
 * such as "a=1&b=2" into names and values separated by blank lines.
 */
#include "editor/mailtoEditFile.h"

#include "editor/AllocationProbe.h"
#include "editor/AppFields.h"
#include "editor/TextStore.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Beep;
using platform::Icon;
using platform::testhook::Recorder;
using platform::testhook::Shown;

namespace {

// What translation writes for each "=" and "&", and once more after the last value. Text with
// neither sign gets none: "plain+text" becomes just "plain text".
const std::string Crlf2 = "\r\n\r\n";

void SetClipboard(const std::string &text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }
// Positions count characters; the texts selected in these tests are ASCII.
void Select(mailtoEditFile &editor, int start, int end)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(start);
    // Keeping the anchor makes start to end the selection. With equal positions, as in
    // Select(editor, 1, 1), it only places the insertion point.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Leaves the clipboard filled but without text. Only the format matters here; the bytes need not
// form a complete image.
void SetClipboardImageOnly()
{
    auto *data = new QMimeData;
    data->setData("image/png", QByteArray("\x89PNG", 4));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

class EditorCommands : public ::testing::Test {
protected:
    // The clipboard outlives each test, so it is emptied first to keep one test's text from
    // reaching the next.
    void SetUp() override
    {
        QApplication::clipboard()->clear();
        editor.Create();
    }

    // True means the command was handled, not that it succeeded: a paste refused with a box still
    // returns true.
    bool Run(int command) { return RouteCommand(editor, command); }
    bool Enabled(int command) { return RouteCommandEnable(editor, command).IsEnabled(); }

    // The box's caption, with the beep before it, as one line to compare.
    static std::vector<std::string> Reports(const Recorder &r)
    {
        std::vector<std::string> lines;
        // Keeps the order in which things were shown, so a comparison also proves that the beep
        // came before the box.
        for (const Shown &s : r.shown)
            lines.push_back(s.kind == Shown::Kind::Beep ? "beep " + std::to_string(int(s.beep)) : "box " + s.caption);
        return lines;
    }

    // Declared before the editor, which is given its address; members are destroyed in reverse
    // order, so the store also outlives the editor.
    TextStore store;
    mailtoEditFile editor{nullptr, 0, {}, QRect(), {}, &store};
    Recorder recorder;
};

TEST_F(EditorCommands, PasteAndTranslateReplacesTheWholeDocument)
{
    editor.SetText("old text that is partly selected");
    // The selection must have no effect: the whole document is replaced, not just "old".
    Select(editor, 0, 3);
    SetClipboard("a=1&b=x%2By");
    ASSERT_TRUE(Run(CM_EDITPASTEMAILTO));
    // The "%2B" ends up as a plus sign and not as a space, so only a "+" that stood in the input
    // itself turns into a space.
    EXPECT_EQ(editor.GetText(), "a" + Crlf2 + "1" + Crlf2 + "b" + Crlf2 + "x+y" + Crlf2);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_FALSE(platform::BusyCursor::IsShown());
}

TEST_F(EditorCommands, PasteAndTranslateOfAnEmptyTextEmptiesTheDocument)
{
    editor.SetText("something");
    SetClipboard("");
    // An empty text is still text on the clipboard.
    if (!platform::clipboard::HasText())
        GTEST_SKIP() << "this clipboard drops empty text";
    ASSERT_TRUE(Run(CM_EDITPASTEMAILTO));
    EXPECT_EQ(editor.GetText(), "");
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(EditorCommands, PasteAndViewInsertsAtTheInsertionPointUnchanged)
{
    editor.SetText("<>");
    Select(editor, 1, 1);
    SetClipboard("a=1&b=%41");
    ASSERT_TRUE(Run(CM_EDITPASTE));
    // The text goes between the two brackets, and "%41" stays as it is instead of becoming "A".
    EXPECT_EQ(editor.GetText(), "<a=1&b=%41>");
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(EditorCommands, PasteCapacityBoundary)
{
    // Both pastes accept 29,999 characters and refuse 30,000. The text holds no "=" or "&", so
    // translating it does not change its length.
    struct Case {
        int command;
        std::size_t length;
        bool pasted;
    } cases[] = {
        {CM_EDITPASTE, 29999, true},
        {CM_EDITPASTE, 30000, false},
        {CM_EDITPASTEMAILTO, 29999, true},
        {CM_EDITPASTEMAILTO, 30000, false},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty document, so the length afterwards is either the pasted
        // length or 0.
        editor.SetText("");
        recorder.clear();
        SetClipboard(std::string(c.length, 'x'));
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(editor.GetTextLen(), c.pasted ? c.length : 0) << c.command << " " << c.length;
        if (c.pasted) {
            EXPECT_TRUE(recorder.shown.empty());
        } else {
            EXPECT_EQ(Reports(recorder), (std::vector<std::string>{"beep 1", "box Varnolt - Too Much Text"}));
            EXPECT_EQ(recorder.boxes()[0].icon, Icon::Information);
            // The box belongs to the editor the command was sent to.
            EXPECT_EQ(recorder.boxes()[0].owner, &editor);
        }
    }
}

TEST_F(EditorCommands, TranslationCapacityFailsAfterThePasteTestPassed)
{
    editor.SetText("kept");
    editor.ClearModify();
    // The clipboard holds 29,999 characters and passes the paste test, but the "=" alone grows to
    // four characters, which makes at least 30,002.
    SetClipboard(std::string(29998, 'x') + "=");
    ASSERT_TRUE(Run(CM_EDITPASTEMAILTO));
    EXPECT_EQ(Reports(recorder), (std::vector<std::string>{"beep 1", "box Varnolt - Too Much Translated Text"}));
    EXPECT_EQ(recorder.boxes()[0].text, "Translated text will exceed editor capacity.\r\n\r\nTotal size of "
                                        "translated text should\r\n\r\nbe about 30,000 bytes or less.");
    // The translation is finished and measured before the document is touched, so a refusal keeps
    // both the text and the clear modified flag.
    EXPECT_EQ(editor.GetText(), "kept");
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(EditorCommands, TranslateAllTwiceTranslatesTheTranslation)
{
    editor.SetText("q=a%2Bb%26c%3Dd%2525");
    ASSERT_TRUE(Run(CM_EDITTRANSLATEALL));
    // Each escape is decoded once: "%2B", "%26" and "%3D" become plain characters that no longer
    // separate anything, and "%2525" becomes "%25".
    EXPECT_EQ(editor.GetText(), "q" + Crlf2 + "a+b&c=d%25" + Crlf2);
    EXPECT_TRUE(editor.IsModified());
    ASSERT_TRUE(Run(CM_EDITTRANSLATEALL));
    // The second pass treats the decoded characters as form data: "+" becomes a space, "&" and "="
    // separate, and "%25" becomes "%". The text already ended in a blank line, so the closing one
    // makes two.
    EXPECT_EQ(editor.GetText(), "q" + Crlf2 + "a b" + Crlf2 + "c" + Crlf2 + "d%" + Crlf2 + Crlf2);
}

TEST_F(EditorCommands, TranslateAllMarksEvenAnUnchangedDocumentModified)
{
    for (const std::string text : {"", "plain+text"}) {
        editor.SetText(text);
        editor.ClearModify();
        // The command runs on an empty document too, although its enabler would grey it there:
        // routing a command does not ask the enabler.
        ASSERT_TRUE(Run(CM_EDITTRANSLATEALL));
        EXPECT_EQ(editor.GetText(), text.empty() ? "" : "plain text");
        EXPECT_TRUE(editor.IsModified()) << text;
    }
}

TEST_F(EditorCommands, TranslateAllIsOneStepForUndo)
{
    editor.SetText("a=b");
    ASSERT_TRUE(Run(CM_EDITTRANSLATEALL));
    // A single Undo must bring back the whole original, so the replacement may not be split into a
    // deletion and an insertion.
    editor.Undo();
    EXPECT_EQ(editor.GetText(), "a=b");
}

TEST_F(EditorCommands, NoClipboardTextIsReportedWithTheCursorStillBusy)
{
    // The two commands report the same condition with different line breaks, so each text is
    // compared exactly.
    struct Case {
        int command;
        const char *text;
    } cases[] = {
        {CM_EDITPASTE, "Clipboard text no longer available.\r\nPerhaps a background application has "
                       "accessed the Clipboard."},
        {CM_EDITPASTEMAILTO, "Clipboard text no longer available.\r\n\r\nPerhaps a background "
                             "application has accessed the Clipboard."},
    };
    for (const Case &c : cases) {
        SetClipboardImageOnly();
        recorder.clear();
        bool busyAtBox = false;
        // Called while the box is up, the only moment at which the cursor's state during the box
        // can be seen.
        recorder.answer = [&](const Shown &) {
            busyAtBox = platform::BusyCursor::IsShown();
            return platform::Answer::Ok;
        };
        editor.SetText("x");
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes()[0].text, c.text);
        EXPECT_EQ(recorder.boxes()[0].caption, "Varnolt - Clipboard Access Notice");
        EXPECT_EQ(recorder.beeps(), std::vector<Beep>{Beep::Warning});
        EXPECT_TRUE(busyAtBox);
        // The cursor is busy during this box but must be restored once the command returns.
        EXPECT_FALSE(platform::BusyCursor::IsShown());
        EXPECT_EQ(editor.GetText(), "x");
    }
}

TEST_F(EditorCommands, CapacityMessageComesAfterTheCursorIsRestored)
{
    // Starts as true so that the test also fails if no box appears and the answer never runs.
    bool busyAtBox = true;
    recorder.answer = [&](const Shown &) {
        busyAtBox = platform::BusyCursor::IsShown();
        return platform::Answer::Ok;
    };
    SetClipboard(std::string(30000, 'x'));
    ASSERT_TRUE(Run(CM_EDITPASTE));
    EXPECT_FALSE(busyAtBox);
}

TEST_F(EditorCommands, MemoryFailuresLeaveTheDocumentAsItWas)
{
    using editor::Allocation;
    // Pasting with translation makes two allocations, a working copy and a result, and translating
    // the document makes two of its own. Each has its own message, so the number in the box tells
    // which one failed.
    struct Case {
        Allocation allocation;
        int command;
        const char *text;
    } cases[] = {
        {Allocation::PasteWorkingCopy, CM_EDITPASTEMAILTO,
         "Varnolt was unable to allocate array memory (#1).\r\n\r\nPlease close some applications/windows and try "
         "again."},
        {Allocation::PasteResult, CM_EDITPASTEMAILTO,
         "Varnolt was unable to allocate array memory (#2).\r\n\r\nPlease close some applications/windows and try "
         "again."},
        {Allocation::TranslateAllCopy, CM_EDITTRANSLATEALL,
         "Unable to allocate array memory (#2C).\r\n\r\nPlease close some applications/windows and try again."},
        {Allocation::TranslateAllResult, CM_EDITTRANSLATEALL,
         "Varnolt was unable to allocate array memory (#2D).\r\n\r\nPlease close some applications/windows and try "
         "again."},
    };
    for (const Case &c : cases) {
        editor.SetText("a=b");
        editor.ClearModify();
        // Differs from the document's text, so pasted data that reached the document despite the
        // failure would show up below.
        SetClipboard("c=d");
        recorder.clear();
        // Lives for one pass of the loop, so each case fails only its own allocation.
        editor::testhook::FailingAllocation failing(c.allocation);
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes()[0].text, c.text);
        EXPECT_EQ(recorder.boxes()[0].caption, "Varnolt - Memory Allocation Error...");
        EXPECT_EQ(recorder.beeps(), std::vector<Beep>{Beep::Warning});
        EXPECT_EQ(editor.GetText(), "a=b");
        EXPECT_FALSE(editor.IsModified());
        EXPECT_FALSE(platform::BusyCursor::IsShown());
    }
}

TEST_F(EditorCommands, EnablersFollowTheClipboardAndTheDocument)
{
    // All four combinations, to show that the two conditions are independent: the pastes follow
    // the clipboard alone, while translating and selecting all follow the document alone.
    struct Case {
        bool clipboardText;
        std::string document;
        bool pastes;
        bool wholeText;
    } cases[] = {
        {false, "", false, false},
        {true, "", true, false},
        {false, "x", false, true},
        {true, "x", true, true},
    };
    for (const Case &c : cases) {
        if (c.clipboardText)
            SetClipboard("a=b");
        else
            SetClipboardImageOnly();
        editor.SetText(c.document);
        EXPECT_EQ(Enabled(CM_EDITPASTE), c.pastes);
        EXPECT_EQ(Enabled(CM_EDITPASTEMAILTO), c.pastes);
        EXPECT_EQ(Enabled(CM_EDITTRANSLATEALL), c.wholeText);
        EXPECT_EQ(Enabled(CM_EDITSELECTALL), c.wholeText);
    }
}

TEST_F(EditorCommands, SelectAllSelectsEverything)
{
    editor.SetText("one\r\ntwo");
    ASSERT_TRUE(Run(CM_EDITSELECTALL));
    // The line break comes back as the two bytes that were set, not as the paragraph separator Qt
    // uses in selected text.
    EXPECT_EQ(editor.GetSelectedText(), "one\r\ntwo");
}

TEST(EditorSetup, SaveAsTakesTheApplicationsDialogSettings)
{
    // Has to be set before the editor is created, since that is when the editor takes the settings
    // over.
    AppFields().FileDialogSettings.Filter = "Forms (*.att)|*.att";
    AppFields().FileDialogSettings.Flags = 0x1806;
    mailtoEditFile editor;
    editor.Create();
    EXPECT_EQ(editor.FileData.Filter, "Forms (*.att)|*.att");
    EXPECT_EQ(editor.FileData.Flags, 0x1806u);
    // The settings are shared by the whole program, so they are reset for the tests that follow.
    AppFields().FileDialogSettings = {};
}

TEST(EditorSetup, TheTextStoreBoundsTheText)
{
    // The limit is inclusive: ten characters fit, eleven are refused and SetText returns false.
    TextStore small(10);
    mailtoEditFile editor(nullptr, 0, {}, QRect(), {}, &small);
    Recorder recorder;
    EXPECT_TRUE(editor.SetText(std::string(10, 'x')));
    EXPECT_FALSE(editor.SetText(std::string(11, 'x')));
}

} // namespace

namespace {

// Every failure after the clipboard checks: the cursor is restored, then
// the beep sounds, then the box shows; the document stays as it was.
TEST_F(EditorCommands, FailuresRestoreTheCursorBeforeTheBeepAndTheBox)
{
    using editor::Allocation;
    // An empty clipboard field marks a case that does not use the clipboard. Without a failing
    // allocation, the sizes alone cause the failure: 29,990 letters and "==" make 29,992
    // characters, but two separators and the closing blank line, at four characters each, bring
    // the translation to 30,002.
    struct Case {
        const char *name;
        int command;
        std::string clipboard;
        std::string document;
        std::optional<Allocation> failing;
        const char *caption;
    } cases[] = {
        {"paste test", CM_EDITPASTEMAILTO, std::string(30000, 'x'), "kept", std::nullopt, "Varnolt - Too Much Text"},
        {"translation capacity, pasted", CM_EDITPASTEMAILTO, std::string(29998, 'x') + "=", "kept", std::nullopt,
         "Varnolt - Too Much Translated Text"},
        {"translation capacity, whole document", CM_EDITTRANSLATEALL, "", std::string(29990, 'x') + "==", std::nullopt,
         "Varnolt - Too Much Translated Text"},
        {"#1", CM_EDITPASTEMAILTO, "a=b", "kept", Allocation::PasteWorkingCopy, "Varnolt - Memory Allocation Error..."},
        {"#2", CM_EDITPASTEMAILTO, "a=b", "kept", Allocation::PasteResult, "Varnolt - Memory Allocation Error..."},
        {"#2C", CM_EDITTRANSLATEALL, "", "a=b", Allocation::TranslateAllCopy, "Varnolt - Memory Allocation Error..."},
        {"#2D", CM_EDITTRANSLATEALL, "", "a=b", Allocation::TranslateAllResult, "Varnolt - Memory Allocation Error..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetText(c.document);
        editor.ClearModify();
        // Puts harmless text in place of the previous case's, which could be 30,000 characters
        // long.
        SetClipboard(c.clipboard.empty() ? "unused" : c.clipboard);
        recorder.clear();
        std::vector<bool> busyWhenShown;
        recorder.answer = [&](const Shown &) {
            busyWhenShown.push_back(platform::BusyCursor::IsShown());
            return platform::Answer::Ok;
        };
        // Optional because only some cases fail an allocation; when set, it stays in force until
        // the end of this pass.
        std::optional<editor::testhook::FailingAllocation> failing;
        if (c.failing)
            failing.emplace(*c.failing);
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(recorder.shown.size(), 2u);
        EXPECT_EQ(recorder.shown[0].kind, Shown::Kind::Beep);
        // The beep must be the one that belongs to the icon of the box that follows it.
        EXPECT_EQ(recorder.shown[0].beep, platform::BeepFor(recorder.shown[1].icon));
        EXPECT_EQ(recorder.shown[1].caption, c.caption);
        // Exactly one entry, although two things were shown: the answer is asked for the box and
        // not for the beep. The entry is false because the cursor was restored first.
        EXPECT_EQ(busyWhenShown, std::vector<bool>{false});
        EXPECT_EQ(editor.GetText(), c.document);
        EXPECT_FALSE(editor.IsModified());
    }
}

TEST_F(EditorCommands, PasteAndViewOfALongTextGoesIntoADocumentThatHoldsText)
{
    editor.SetText("x");
    SetClipboard(std::string(29999, 'y'));
    ASSERT_TRUE(Run(CM_EDITPASTE));
    // The paste test measures only the clipboard's text, so 29,999 passes even though the document
    // already holds one character. The sum of 30,000 then only has to fit the text store.
    EXPECT_EQ(editor.GetTextLen(), 30000u) << "the document's own limit holds the sum";
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(EditorCommands, AnEmptiedClipboardGreysBothPastes)
{
    SetClipboard("a=b");
    // Shows that the commands were enabled beforehand, so the checks below prove a change.
    ASSERT_TRUE(Enabled(CM_EDITPASTEMAILTO));
    QApplication::clipboard()->clear();
    // The state is worked out from the clipboard at each request, so emptying it takes effect
    // without any further step.
    EXPECT_FALSE(Enabled(CM_EDITPASTE));
    EXPECT_FALSE(Enabled(CM_EDITPASTEMAILTO));
}

} // namespace
