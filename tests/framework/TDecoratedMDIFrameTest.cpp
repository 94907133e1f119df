/*
 * Drives a decorated MDI frame through Qt events and checks its menus, accelerators, hints,
 * caption and command routing. Each test gets a fresh Program, finds menus by title and items by
 * id, opens or clicks them, and then reads either widget state or the shared list of calls. Menu
 * choices and accelerator keys arrive as posted commands, so a test has to deliver posted events
 * before it looks at calls or at the active document. Menu items take their state while a menu
 * opens, so tests open the menu first and inspect it afterwards.
 */
#include "tests/framework/TDecoratedMDIFrameFixture.h"

#include "tests/support/ModalBox.h"

#include <QAction>
#include <QListWidget>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

class FrameTest : public ::testing::Test {
protected:
    // The calls list outlives a single test. The program member is built before SetUp runs, so
    // this also drops whatever its construction may have recorded.
    void SetUp() override { calls.clear(); }

    // The title must match exactly, '&' included. A miss is recorded as a failure, yet the first
    // menu is still returned because a reference has to name something, so later checks in the
    // same test may fail as a consequence.
    QMenu &MenuTitled(const QString &title)
    {
        for (QAction *action : program.frame->menuBar()->actions())
            if (action->text() == title)
                return *action->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return *program.frame->menuBar()->actions().front()->menu();
    }
    static void Open(QMenu &menu)
    {
        // popup returns at once, where exec would wait until the menu is closed and block the
        // test.
        menu.popup(QPoint(0, 0));
        QCoreApplication::processEvents();
    }
    // The event goes straight to the menu, so the result does not depend on the real pointer. The
    // geometry of an action is only meaningful once the menu is laid out, so call Open first.
    static void MoveOnto(QMenu &menu, QAction *action)
    {
        const QPoint pos = menu.actionGeometry(action).center();
        QMouseEvent move(QEvent::MouseMove, pos, menu.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&menu, &move);
    }
    static QAction *ActionWithId(QMenu &menu, int id)
    {
        // An action without data reads as 0, so separators are skipped rather than compared by
        // number. Null means that no item has the id, and some tests rely on that to show that an
        // entry is absent.
        for (QAction *action : menu.actions())
            if (action->data().toInt() == id && !action->isSeparator())
                return action;
        return nullptr;
    }

    Program program;
};

TEST_F(FrameTest, MenuTextsShowTheirKeysRightAligned)
{
    // Qt draws what follows a tab in the shortcut column, so the key is visible although no
    // QKeySequence is set on the action.
    EXPECT_EQ(program.frame->FindMenuItem(CM_EDITPASTE)->text(), "&Paste and View\tCtrl+V");
    EXPECT_EQ(program.frame->FindMenuItem(CM_EDITFINDNEXT)->text(), "&Next\tF3") << "the 0x08 form looks the same";
    EXPECT_TRUE(program.frame->FindMenuItem(CM_EDITPASTE)->shortcut().isEmpty())
        << "keys are the accelerator table's, not Qt shortcuts";
}

TEST_F(FrameTest, MenusAreEnabledByTheRoutingWhenTheyOpen)
{
    QMenu &edit = MenuTitled("&Edit");
    EXPECT_FALSE(program.frame->FindMenuItem(CM_EDITPASTE)->isEnabled()) << "greyed in the resource";

    Open(edit);
    EXPECT_FALSE(program.frame->FindMenuItem(CM_EDITPASTE)->isEnabled()) << "no document answers it";
    edit.hide();

    // The menu has to be opened a second time after this, because the items are enabled or greyed
    // on opening.
    program.Open("Doc");
    Open(edit);
    EXPECT_TRUE(program.frame->FindMenuItem(CM_EDITPASTE)->isEnabled()) << "the editor answers it";
    edit.hide();

    QMenu &search = MenuTitled("&Search");
    Open(search);
    EXPECT_TRUE(program.frame->FindMenuItem(CM_EDITFINDNEXT)->isEnabled());
    EXPECT_FALSE(program.frame->FindMenuItem(CM_EDITREPLACE)->isEnabled()) << "nobody on the path handles it";
    search.hide();
    EXPECT_TRUE(calls.empty()) << "opening a menu runs no command";
}

TEST_F(FrameTest, ChosenMenuItemIsPostedAndReachesTheFocusedEditor)
{
    program.Open("Doc");
    Open(MenuTitled("&Edit"));
    program.frame->FindMenuItem(CM_EDITPASTE)->trigger();
    EXPECT_TRUE(calls.empty()) << "posted, not sent";
    // Delivers the posted command. The empty list just before this and the filled one after it are
    // what tell posting from a direct call.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, std::vector<int>{CM_EDITPASTE});
}

TEST_F(FrameTest, AcceleratorsBeatTheEditorsOwnKeys)
{
    Editor *editor = program.Open("Doc");
    // The typed text and the clipboard are bait: if the editor handled Ctrl+Z or Ctrl+V by itself,
    // the text could no longer be "abc" at the end.
    QTest::keyClicks(editor, "abc");
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));

    // calls holds the commands that one key press must produce. An empty list means that none may
    // run: F3 gives CM_EDITFINDNEXT, while Shift+F3 gives nothing.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> calls;
    } cases[] = {
        {Qt::Key_V, Qt::ControlModifier, {CM_EDITPASTE}},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, {CM_EDITPASTE}}, // a control character
        {Qt::Key_Z, Qt::ControlModifier, {CM_EDITUNDO}},
        {Qt::Key_F3, Qt::NoModifier, {CM_EDITFINDNEXT}},
        {Qt::Key_F3, Qt::ShiftModifier, {}}, // virtual keys: exact modifiers
        {Qt::Key_Insert, Qt::AltModifier, {CM_EDITPASTEMAILTO}},
        {Qt::Key_Insert, Qt::AltModifier | Qt::ControlModifier, {}},
        {Qt::Key_Delete, Qt::ControlModifier, {CM_EDITCLEAR}},
    };
    for (const Case &c : cases) {
        // The whole list is compared, so what the previous case recorded must go first.
        calls.clear();
        QTest::keyClick(editor, c.key, c.modifiers);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(calls, c.calls) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    EXPECT_EQ(editor->toPlainText(), "abc") << "the editor never saw Ctrl+V or Ctrl+Z";
}

TEST_F(FrameTest, AcceleratorOfAGreyedItemDoesNothing)
{
    Editor *editor = program.Open("Doc");
    QTest::keyClicks(editor, "abc");
    // With undo refused, the key must neither run the command nor fall through to the editor's
    // built-in undo, which would take back the typed text.
    editor->undoAllowed = false;
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(editor->toPlainText(), "abc") << "the key is still the menu's";
    EXPECT_FALSE(program.frame->FindMenuItem(CM_EDITUNDO)->isEnabled());
}

TEST_F(FrameTest, HighlightedMenuPartsShowTheirHints)
{
    program.Open("Doc");
    QMenu &file = MenuTitled("&File");
    Open(file);
    EXPECT_EQ(program.Hint(), "File/document operations") << "a title shows the string one below its first command";
    MoveOnto(file, ActionWithId(file, CM_FILENEW));
    EXPECT_EQ(program.Hint(), "Creates a new document");
    // The second entry is a separator. It is picked by index because ActionWithId skips
    // separators.
    MoveOnto(file, file.actions()[1]);
    EXPECT_EQ(program.Hint(), "") << "a separator has none";
    file.hide();

    QMenu &edit = MenuTitled("&Edit");
    Open(edit);
    // Greyed only after Open, since opening works out the state anew and could enable the item
    // again.
    program.frame->FindMenuItem(CM_EDITCUT)->setEnabled(false);
    MoveOnto(edit, program.frame->FindMenuItem(CM_EDITCUT));
    EXPECT_EQ(program.Hint(), "Cuts the selected text and puts it on the Clipboard") << "greyed items too";
    MoveOnto(edit, program.frame->FindMenuItem(CM_EDITPASTE));
    // The expected text is exactly MaxHintLength letters, so a hint cut one character too early or
    // too late fails.
    EXPECT_EQ(program.Hint(), QString(TDecoratedMDIFrame::MaxHintLength, 'h')) << "cut to 127 characters";
    edit.hide();
    EXPECT_EQ(program.Hint(), "") << "closing the menu clears it";

    QMenu &window = MenuTitled("&Window");
    Open(window);
    // 32001 is the id of the first document entry, so a single open document is enough for it. The
    // ASSERT keeps a null action from reaching MoveOnto.
    ASSERT_NE(ActionWithId(window, 32001), nullptr);
    MoveOnto(window, ActionWithId(window, 32001));
    EXPECT_EQ(program.Hint(), "") << "document entries have none, whatever the string table says";
    window.hide();
}

TEST_F(FrameTest, WindowMenuListsTheDocumentsAndActivatesTheChosenOne)
{
    // Both titles carry characters that Qt treats specially: '&' marks a mnemonic, "[*]" is the
    // modified marker of window titles, and a tab splits off the key column of a menu.
    program.Open("Smith & Sons [*]");
    program.Open("Second\tcopy");
    QMenu &window = MenuTitled("&Window");
    Open(window);
    QAction *first = ActionWithId(window, 32001);
    QAction *second = ActionWithId(window, 32002);
    ASSERT_TRUE(first && second);
    // iconText is derived from the text with the mnemonic marks taken out, so "&1 Smith && Sons"
    // would read "1 Smith & Sons".
    EXPECT_EQ(first->iconText(), "1 Smith & Sons [*]") << "the title as it reads, '&' and '[*]' included";
    EXPECT_EQ(second->text(), "&2 Second copy") << "a tab would split the title into an item and a key";
    EXPECT_TRUE(second->isChecked()) << "the active one is checked";
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(program.frame->FindMenuItem(CM_TILECHILDREN)->isEnabled());
    first->trigger();
    window.hide();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(program.client->GetActiveMDIChild(), program.client->GetChildren()[0]);

    Open(window);
    // Two documents need only 32001 and 32002, so a third id after the second opening would mean
    // that entries had piled up.
    EXPECT_EQ(ActionWithId(window, 32003), nullptr) << "the list is made anew, not added to";
    window.hide();
}

TEST_F(FrameTest, BeyondNineDocumentsMoreWindowsReachesEveryOne)
{
    // Ten is one more than the menu lists by itself: 32001 to 32009 name documents and 32010 opens
    // the chooser. The document opened last is the active one.
    for (int i = 1; i <= 10; ++i)
        program.Open("Doc [*] " + std::to_string(i));
    const auto children = program.client->GetChildren();
    ASSERT_EQ(children.size(), 10u);
    ASSERT_EQ(program.client->GetActiveMDIChild(), children[9]);
    // Opens the Window menu with Alt+W and presses one key in it. An ASSERT in here leaves only
    // the lambda, so the test itself goes on after such a failure.
    const auto chooseFromTheMenu = [&](Qt::Key key) {
        // The focus is back in the active document, as after a click in it.
        QApplication::setActiveWindow(program.frame);
        program.client->GetActiveMDIChild()->GetClientWindow()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        QMenu *window = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(window, nullptr) << "Alt+W opens the Window menu";
        QAction *more = ActionWithId(*window, 32010);
        ASSERT_NE(more, nullptr) << "More Windows... follows the ninth";
        EXPECT_EQ(more->text(), "&More Windows...");
        EXPECT_NE(ActionWithId(*window, 32009), nullptr);
        QTest::keyClick(window, key);
        // Delivers the chosen command. With Key_M the modal chooser is opened and answered before
        // the lambda returns, so callers can check the driver straight afterwards.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    // This also prepares the next step: with the first document active, the chooser has to come up
    // with row 0 selected.
    chooseFromTheMenu(Qt::Key_1);
    EXPECT_EQ(program.client->GetActiveMDIChild(), children[0]);

    QStringList listed;
    // currentRow gives -1 when no row is current, so a chooser that never opened and one without a
    // selection both fail the later check for 0.
    int selected = -1;
    {
        // The driver must exist before the key is sent, because a modal dialog would otherwise
        // wait with nothing to answer it. The block ends this driver before the next one is made.
        testsupport::ModalDriver<QDialog> chooser([&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select Window");
            auto *list = dialog.findChild<QListWidget *>();
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row)
                listed.push_back(list->item(row)->text());
            selected = list->currentRow();
            // End moves from row 0 to the tenth row and Return accepts it, hence children[9] is
            // active afterwards.
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
        });
        chooseFromTheMenu(Qt::Key_M);
        EXPECT_EQ(chooser.seen, 1);
    }
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed[9], "Doc [*] 10") << "the title as it reads";
    EXPECT_EQ(selected, 0) << "the active document is the one selected";
    EXPECT_EQ(program.client->GetActiveMDIChild(), children[9]);

    testsupport::ModalDriver<QDialog> cancel([](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    chooseFromTheMenu(Qt::Key_M);
    EXPECT_EQ(cancel.seen, 1);
    EXPECT_EQ(program.client->GetActiveMDIChild(), children[9]) << "Cancel changes nothing";
}

TEST_F(FrameTest, CaptionNamesTheDocumentOnlyWhileItIsMaximised)
{
    program.app.EnableCtl3d(true);
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt");
    program.Open("Doc", true);
    TMDIChild *child = program.client->GetActiveMDIChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt - [" + child->windowTitle() + "]");
    child->setWindowTitle("Renamed");
    QCoreApplication::processEvents();
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt - [Renamed]");
    // SetCaption supplies only the part before the dash. While a document is maximised, its
    // bracketed name must still follow.
    program.frame->SetCaption("Varnolt Too");
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt Too - [Renamed]");
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt Too");
    program.frame->SetCaption("Varnolt");
    child->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt - [" + child->windowTitle() + "]");
    child->Destroy();
    // processEvents does not deliver a deferred deletion posted outside an event loop, so that
    // event type is sent explicitly before the caption is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(program.frame->windowTitle(), "Varnolt") << "the last document closed";
}

// The active document's editor is the target wherever the focus is, and the client window takes
// its place only while no document is open.
TEST_F(FrameTest, CommandsStartAtTheActiveDocumentsEditor)
{
    EXPECT_EQ(&program.frame->GetCommandTarget(), program.client) << "no document: the client";
    Editor *editor = program.Open("Doc");
    EXPECT_EQ(&program.frame->GetCommandTarget(), editor);
    program.frame->setFocus();
    EXPECT_EQ(&program.frame->GetCommandTarget(), editor) << "focus outside the document: still its editor";
}

TEST_F(FrameTest, RefusedCloseKeepsTheFrameOpen)
{
    Editor *editor = program.Open("Doc");
    editor->mayClose = false;
    program.frame->SendCommand(CM_EXIT);
    // Events are processed before the check, so a close that was merely delayed would show up
    // here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(program.frame->isVisible());
    EXPECT_EQ(program.client->GetChildren().size(), 1u);

    editor->mayClose = true;
    // No events are processed after this, so the frame must already be hidden when SendCommand
    // returns.
    program.frame->SendCommand(CM_EXIT);
    EXPECT_FALSE(program.frame->isVisible());
}

} // namespace

TEST_F(FrameTest, DocumentWindowsOwnMenuHasTheSystemsItemsAndKeys)
{
    program.Open("1");
    Editor *editor = program.Open("2");
    const std::vector<TMDIChild *> children = program.client->GetChildren();
    ASSERT_EQ(children.size(), 2u);

    // Ctrl+W is no key of a document window.
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(program.client->GetChildren().size(), 2u);

    // The icon at the left of the title bar opens the menu.
    TMDIChild *first = children[0];
    QStyleOptionTitleBar option;
    option.initFrom(first);
    const int border = first->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, first);
    const int height = first->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, first);
    // The icon lies in a square as high as the title bar, so its centre is half that height in
    // from the border on both axes: a border of 4 and a height of 20 give (14, 14).
    const QPoint icon(border + height / 2, border + height / 2);
    // QMdiSubWindow learns from mouse moves which part of the title bar is under the pointer, so
    // the press needs a move to the same spot first.
    QMouseEvent move(QEvent::MouseMove, icon, first->mapToGlobal(icon), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    QTest::mousePress(first, Qt::LeftButton, {}, icon);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction *item : menu->actions())
        if (!item->isSeparator() && item->isVisible())
            items << item->text();
    EXPECT_EQ(items, (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close\tCtrl+F4",
                                  "Nex&t\tCtrl+F6"}));
    EXPECT_EQ(program.client->GetActiveMDIChild(), first);
    // T is the mnemonic in "Nex&t". The press has made the first document active, so Next goes on
    // to the second.
    QTest::keyClick(menu, Qt::Key_T);
    QCoreApplication::processEvents();
    EXPECT_EQ(program.client->GetActiveMDIChild(), children[1]) << "Next";
    // Ends the press begun above, so that no button is left held down.
    QTest::mouseRelease(first, Qt::LeftButton, {}, icon);
}
