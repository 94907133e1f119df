// What the keys of a user do to a document opened in the running program:
// the menus reached through their keys, the editor's own keys.

#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "tests/support/ModalBox.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

// Reaches the program's commands through key presses, so menu letters, focus and command routing
// are tested together. The helpers leave the focus in the active document, ready for the next
// keys.
class EditingKeys : public AppTest {
protected:
    // Opens `path` as a user does: File, Open and View by the menu's keys,
    // the dialog answered with the path.
    void OpenAndView(const std::filesystem::path &path) { OpenBy(Qt::Key_O, path); }
    void OpenAndTranslate(const std::filesystem::path &path) { OpenBy(Qt::Key_T, path); }
    // Answers the file dialog in advance and then presses Alt+F and the item's letter. The focus
    // is set first because Alt+F goes to the focused widget, and again afterwards because the
    // opened file is then the active document.
    void OpenBy(Qt::Key item, const std::filesystem::path &path)
    {
        // The path is captured by value, since the stored answer stays in place after this call
        // has returned.
        dialogs.answer = [path](const framework::testhook::FileDialogRequest &) {
            return std::optional<std::string>(path.string());
        };
        FocusActiveDocument();
        Keys({{Qt::Key_F, Qt::AltModifier}, {item, Qt::NoModifier}});
        FocusActiveDocument();
    }

    using KeyList = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // The target is looked up anew for each key, because the key before may have opened or closed
    // a menu. In Alt+F followed by O, the first goes to the document and the second to the popup.
    void Keys(const KeyList &keys)
    {
        for (const auto &[key, modifiers] : keys) {
            QWidget *target =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key, modifiers);
            Settle();
        }
    }

    // Checks the active document's state and then closes it, so it comes last in a test and a
    // reference to that editor must not be used after it.
    void ExpectUnmodifiedAndClosesWithoutAQuestion()
    {
        mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
        EXPECT_FALSE(editor.IsModified());
        EXPECT_FALSE(Enabled(CM_FILESAVE));
        EXPECT_FALSE(Enabled(CM_EDITUNDO));
        EXPECT_FALSE(editor.document()->isUndoAvailable()) << "no step for Undo";
        // Boxes shown earlier, such as the capacity message, would otherwise be taken for a
        // question asked on closing.
        boxes.clear();
        const auto before = Documents().size();
        Frame().SendCommand(CM_FILECLOSE);
        Settle();
        EXPECT_TRUE(boxes.boxes().empty()) << "closed without a question";
        EXPECT_EQ(Documents().size(), before - 1);
    }

    // Asks the command routing, starting from the frame's current target, whether the command is
    // available, without carrying it out.
    bool Enabled(int command) { return RouteCommandEnable(Frame().GetCommandTarget(), command).IsEnabled(); }
};

TEST_F(EditingKeys, KeysThatChangeNothingLeaveAnOpenedFileUnmodified)
{
    const auto file = dir.write("form.dat", "name=Ann&city=Oslo\r\nsecond line\r\n");
    struct Case {
        const char *name;
        KeyList keys;
    };
    const std::vector<Case> cases = {
        {"Right", {{Qt::Key_Right, Qt::NoModifier}}},
        {"End", {{Qt::Key_End, Qt::NoModifier}}},
        {"Page Down", {{Qt::Key_PageDown, Qt::NoModifier}}},
        {"Escape", {{Qt::Key_Escape, Qt::NoModifier}}},
        {"Shift alone", {{Qt::Key_Shift, Qt::NoModifier}}},
        {"Ctrl alone", {{Qt::Key_Control, Qt::NoModifier}}},
        {"Ctrl+C", {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}}},
        {"Alt to the menu and back", {{Qt::Key_Alt, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}}},
    };
    Start();
    // Each round opens the file afresh and the check at its end closes it again, so a change left
    // by one case cannot reach the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenAndView(file);
        mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
        ASSERT_EQ(editor.GetFileName(), file.string());
        Keys(c.keys);
        ExpectUnmodifiedAndClosesWithoutAQuestion();
    }
}

TEST_F(EditingKeys, TheCapacityBoxClosedWithEnterLeavesTheFileUnmodified)
{
    // Each '=' becomes a line break and a blank line: far beyond the capacity.
    const auto file = dir.write("big.dat", std::string(9000, '='));
    Start();
    // A real box is needed here, because the test is about where the Enter key goes when the box
    // closes under it.
    boxes.mode = platform::testhook::Recorder::Boxes::Shown;
    // Enter closes the box as it goes down; it comes up where the focus is then.
    testsupport::ModalBoxDriver driver([this](QMessageBox &box) {
        QTest::keyPress(&box, Qt::Key_Return);
        // The release waits for the event loop, after the press has closed the box. The active
        // document is looked up only then, so the release lands where a user's would.
        QTimer::singleShot(0, [this] { QTest::keyRelease(&Editor(Client().GetActiveMDIChild()), Qt::Key_Return); });
    });
    OpenAndTranslate(file);
    ASSERT_EQ(driver.seen, 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Varnolt - Too Much Translated Text");
    EXPECT_EQ(Editor(Client().GetActiveMDIChild()).GetText(), std::string(9000, '='));
    // Back to answers from the hook, so that an unwanted question on closing would be recorded and
    // not wait for a user.
    boxes.mode = platform::testhook::Recorder::Boxes::Answered;
    ExpectUnmodifiedAndClosesWithoutAQuestion();
}

TEST_F(EditingKeys, CtrlYTakesBackOneUndoTooManyAndTheMenusStayAsTheyWere)
{
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. The seven bytes are a, zero, b, CR, LF, 0xFF and CR.
    const std::string bytes = std::string("a\0b\r\n\xFF\r", 7);
    const auto file = dir.write("form.dat", bytes);
    Start();
    OpenAndView(file);
    mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
    // The first Backspace removes the x again and the second one takes a character of the file
    // itself, so the result differs from the bytes that were opened.
    Keys({{Qt::Key_End, Qt::ControlModifier},
          {Qt::Key_X, Qt::NoModifier},
          {Qt::Key_Backspace, Qt::NoModifier},
          {Qt::Key_Backspace, Qt::NoModifier}});
    const std::string edited = editor.GetText();
    ASSERT_NE(edited, bytes);
    // Three steps: the x and each Backspace.
    Keys({{Qt::Key_Z, Qt::ControlModifier},
          {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
          {Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(editor.GetText(), bytes) << "Ctrl+Z and Ctrl+Shift+Z both undo";
    EXPECT_FALSE(editor.IsModified());
    // One redo brings back the x alone. The next two repeat the two Backspaces and end at the
    // edited text, which shows that the three steps are kept in their order.
    Keys({{Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(editor.GetText(), bytes + "x");
    Keys({{Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(editor.GetText(), edited);
    EXPECT_TRUE(Enabled(CM_FILESAVE));

    for (QAction *menu : Frame().menuBar()->actions())
        for (QAction *item : menu->menu()->actions())
            EXPECT_FALSE(item->text().contains("Redo")) << item->text().toStdString();
}

TEST_F(EditingKeys, UndoTakesBackWhatWasTypedSinceTheCursorLastMoved)
{
    const std::string bytes = "name=Ann";
    const auto file = dir.write("form.dat", bytes);
    Start();
    OpenAndView(file);
    mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
    const KeyList undo = {{Qt::Key_Z, Qt::ControlModifier}};
    // Sends the characters to whatever has the focus, with no modifiers, so the editor receives
    // them as typing and not as one inserted text.
    auto type = [](const char *text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        Settle();
    };

    // A word and a line break are one step.
    Keys({{Qt::Key_End, Qt::ControlModifier}});
    type("+Lee");
    Keys({{Qt::Key_Return, Qt::NoModifier}});
    type("x");
    ASSERT_EQ(editor.GetText(), bytes + "+Lee\r\nx");
    // One undo removes "+Lee", the line break and the x together, as the cursor was moved by
    // nothing but the typing.
    Keys(undo);
    EXPECT_EQ(editor.GetText(), bytes);
    EXPECT_FALSE(editor.IsModified());

    // A move of the cursor begins a new step, even back to where it was.
    type("ab");
    // Left and Right end where they began, yet "ab" and "c" must come away in two separate steps.
    Keys({{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}});
    type("c");
    Keys(undo);
    EXPECT_EQ(editor.GetText(), bytes + "ab");
    Keys(undo);
    EXPECT_EQ(editor.GetText(), bytes);

    // So does a Backspace, and so does a save.
    type("de");
    // Backspace turns "de" into "d", and the f typed after it is a step of its own, so a single
    // undo goes back to "d" and not further.
    Keys({{Qt::Key_Backspace, Qt::NoModifier}});
    type("f");
    Keys(undo);
    EXPECT_EQ(editor.GetText(), bytes + "d");
    type("g");
    // The save falls between g and h. Undo must then take back the h alone and arrive at the saved
    // text, where the document counts as unmodified again.
    Keys({{Qt::Key_F, Qt::AltModifier}, {Qt::Key_S, Qt::NoModifier}});
    ASSERT_FALSE(editor.IsModified());
    type("h");
    EXPECT_TRUE(editor.IsModified());
    Keys(undo);
    EXPECT_EQ(editor.GetText(), bytes + "dg");
    EXPECT_FALSE(editor.IsModified()) << "back where it was saved";
}

// The editor's own menu, opened by the right button, does what the Edit menu
// does: Paste is Paste and View with its capacity message, and Redo is
// offered with the key that gives it.
TEST_F(EditingKeys, TheEditorsMenuCarriesOutTheEditCommands)
{
    const auto file = dir.write("form.dat", "name=Ann");
    Start();
    OpenAndView(file);
    mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
    // The click is sent to the native window and not to the view, so that Qt itself makes the
    // context-menu event from it, as it does for a real mouse. The point is mapped to window
    // coordinates for that reason.
    auto openMenu = [&]() -> QMenu * {
        QWidget *view = editor.viewport();
        const QPoint at = view->mapTo(view->window(), QPoint(5, 5));
        QTest::mouseClick(view->window()->windowHandle(), Qt::RightButton, {}, at);
        Settle();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };
    // Finds an item by its object name, which does not depend on the label's wording. An item that
    // is not there gives an empty string.
    auto itemText = [](QMenu *menu, const char *name) {
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String(name))
                return action->text().toStdString();
        return std::string();
    };

    QApplication::clipboard()->setText(QString(40000, u'x'));
    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the Menu key opens the editor's menu";
    // In a Qt menu text the part after the tab is the shortcut shown at the right, so only that
    // part is compared.
    EXPECT_EQ(itemText(menu, "edit-redo").substr(itemText(menu, "edit-redo").find('\t')), "\tCtrl+Y");
    Keys({{Qt::Key_P, Qt::NoModifier}});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Varnolt - Too Much Text");
    EXPECT_EQ(editor.GetText(), "name=Ann");

    QApplication::clipboard()->setText(QStringLiteral("&x=1"));
    // The cursor goes to the end so that the pasted text is appended, which makes the expected
    // result plain.
    Keys({{Qt::Key_End, Qt::ControlModifier}});
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Keys({{Qt::Key_P, Qt::NoModifier}});
    EXPECT_EQ(editor.GetText(), "name=Ann&x=1");

    // Cut, then Undo, from the menu.
    Keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}});
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Keys({{Qt::Key_T, Qt::NoModifier}});
    EXPECT_EQ(editor.GetText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("name=Ann&x=1"));
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Keys({{Qt::Key_U, Qt::NoModifier}});
    EXPECT_EQ(editor.GetText(), "name=Ann&x=1");
}

} // namespace
