/*
 * Drives the frame's system menu by command, key and mouse, and checks that its items act on the
 * same program state as the menu bar. Item states are read from the menus themselves, and for the
 * paste items the menu must first announce that it is about to show. Recorders and answerers stand
 * in for the screen saver, the help viewer and the dialogs, so each has to exist before the
 * command that reaches it. Dropped files are sent to the frame as a routed event and judged by the
 * documents and boxes they leave.
 */
#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/MenuItemState.h"
#include "framework/TDialog.h"
#include "framework/TDropFilesArgs.h"
#include "framework/TSystemMenu.h"
#include "platform/ScreenSaver.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>

namespace {

// Each test begins with a running program that holds the one new document made at the start; tests
// that need an empty client area close it themselves.
class SystemMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
    }
    QMenu &SystemMenu() { return Frame().GetSystemMenu().Menu(); }
    unsigned BarState(int id) { return GetMenuState(*Frame().menuBar(), id); }
    unsigned SystemState(int id) { return GetMenuState(SystemMenu(), id); }
    // Opens and closes the system menu, as a user looking at it would.
    void Refresh()
    {
        emit SystemMenu().aboutToShow();
        Settle();
    }
};

TEST_F(SystemMenuTest, HoldsTheStandardItemsAndThenTheProgramsOwn)
{
    std::vector<int> ids;
    std::vector<QString> texts;
    for (QAction *item : SystemMenu().actions()) {
        // A separator is noted as 0, so one list of numbers checks both the order of the items and
        // their grouping.
        ids.push_back(item->isSeparator() ? 0 : item->data().toInt());
        texts.push_back(item->text());
    }
    EXPECT_EQ(ids, (std::vector<int>{TSystemMenu::SC_RESTORE, TSystemMenu::SC_MOVE, TSystemMenu::SC_SIZE,
                                     TSystemMenu::SC_MINIMIZE, TSystemMenu::SC_MAXIMIZE, 0, TSystemMenu::SC_CLOSE, 0,
                                     CM_EDITPASTE, CM_EDITPASTEMAILTO, 0, SC_SCREENSAVE, 0, CM_ALWAYSONTOP, 0,
                                     CM_HELPCONTENTS, CM_HELPABOUT}));
    // Positions count the separators too: Close is at 6 and a separator at 7, so the program's
    // first own item is at 8.
    EXPECT_EQ(texts[8], "&Paste and View");
    EXPECT_EQ(texts[9], "Paste and Translat&e");
    EXPECT_EQ(texts[11], "&Launch Screen Saver");
    EXPECT_EQ(texts[13], "Always on &Top");
    EXPECT_EQ(texts[15], "&Help Contents");
    EXPECT_EQ(texts[16], "&About");
}

TEST_F(SystemMenuTest, AlwaysOnTopSwitchesOnAndOffFromEitherMenuWithBothChecksInStep)
{
    FocusActiveDocument();
    const QRect place = Frame().geometry();
    // Changing a widget's window flags in Qt can hide it or give it a new native window. The
    // handle and the place are kept from before the first choice so that either effect would show
    // in the loop.
    const WId window = Frame().winId();
    // Window menu, Always on Top; or system menu, Always on Top.
    const struct {
        Qt::Key menu;
        Qt::Key item;
        bool on;
    } choices[] = {
        {Qt::Key_W, Qt::Key_A, true},      {Qt::Key_W, Qt::Key_A, false},    {Qt::Key_W, Qt::Key_A, true},
        {Qt::Key_Space, Qt::Key_T, false}, {Qt::Key_Space, Qt::Key_T, true}, {Qt::Key_W, Qt::Key_A, false},
    };
    int step = 0;
    // The choices switch the state on and off in turn. The fourth clears from the system menu what
    // the third set from the Window menu, and the sixth does the reverse, so two separate states
    // would be noticed.
    for (const auto &choice : choices) {
        ChooseByKeys(choice.menu, choice.item);
        // The whole state is compared, so a checked item must also be free of the greyed flag.
        const unsigned expected = choice.on ? unsigned(MF_CHECKED) : unsigned(MF_ENABLED);
        EXPECT_EQ(BarState(CM_ALWAYSONTOP), expected) << "choice " << step;
        EXPECT_EQ(SystemState(CM_ALWAYSONTOP), expected) << "choice " << step;
        ASSERT_NE(Frame().windowHandle(), nullptr);
        EXPECT_EQ(bool(Frame().windowHandle()->flags() & Qt::WindowStaysOnTopHint), choice.on) << "choice " << step;
        EXPECT_EQ(Frame().winId(), window) << "the same native window, choice " << step;
        EXPECT_TRUE(Frame().isVisible());
        EXPECT_EQ(Frame().geometry(), place) << "only the place in the window order changes";
        ++step;
    }
}

TEST_F(SystemMenuTest, PasteItemsNeedADocumentAndClipboardText)
{
    struct Case {
        bool document;
        bool text;
        bool enabled;
    } cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case &c : cases) {
        // Removes the document left by the start or by the pass before, so a case without a
        // document really has none.
        Client().CloseChildren();
        if (c.document)
            Frame().SendCommand(CM_FILENEW);
        if (c.text)
            QApplication::clipboard()->setText(QStringLiteral("a=b"));
        else
            QApplication::clipboard()->clear();
        // Document and clipboard have just changed, so the menu is made to refresh its items
        // before their states are read.
        Refresh();
        const unsigned expected = c.enabled ? unsigned(MF_ENABLED) : unsigned(MF_GRAYED);
        EXPECT_EQ(SystemState(CM_EDITPASTE), expected) << c.document << c.text;
        EXPECT_EQ(SystemState(CM_EDITPASTEMAILTO), expected) << c.document << c.text;
    }
}

TEST_F(SystemMenuTest, ItsCommandsReachTheirHandlers)
{
    QApplication::clipboard()->setText(QStringLiteral("a=%41&b"));
    FocusActiveDocument();
    Frame().SysCommand(CM_EDITPASTEMAILTO);
    // Signs that part names and values become blank lines, while %41 stays as it was on the
    // clipboard. The last name has no value and stands alone.
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "a\r\n\r\n%41\r\n\r\nb\r\n\r\n");

    Frame().SysCommand(CM_HELPCONTENTS);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, platform::HelpCommand::Contents);
    EXPECT_TRUE(app->HelpShown);

    framework::testhook::DialogAnswerer about;
    Frame().SysCommand(CM_HELPABOUT);
    EXPECT_EQ(about.shown, 1);
}

TEST_F(SystemMenuTest, LaunchScreenSaverStartsItAtOnce)
{
    platform::testhook::ScreenSaverRecorder saver;
    // Both numbers must start the saver, which is why two starts are expected below.
    for (int command : {int(SC_SCREENSAVE), SC_SCREENSAVE + 1}) // the low four bits do not count
        Frame().SysCommand(command);
    ASSERT_EQ(saver.started.size(), 2u);
    EXPECT_EQ(saver.started[0], (std::vector<std::string>{"xdg-screensaver", "activate"}));
    EXPECT_FALSE(Frame().isMinimized());
}

TEST_F(SystemMenuTest, StandardItemsMinimiseAndRestore)
{
    Frame().SysCommand(TSystemMenu::SC_MINIMIZE);
    Settle();
    EXPECT_TRUE(Frame().isMinimized());
    Frame().SysCommand(TSystemMenu::SC_RESTORE);
    Settle();
    EXPECT_FALSE(Frame().isMinimized());
}

TEST_F(SystemMenuTest, TheControlBoxIsThereFromTheFirstFrameAndOpensTheMenuByMouse)
{
    QToolButton &box = Frame().GetSystemMenu().ControlBox();
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.size().isEmpty());
    const QMenuBar &bar = *Frame().menuBar();
    // The box's corner is converted to the frame's coordinates, then compared with the left edge
    // of the first menu title.
    EXPECT_LT(box.mapTo(&Frame(), QPoint(0, 0)).x(), bar.actionGeometry(bar.actions().front()).x())
        << "at the left end of the menu bar";

    QTest::mouseClick(&box, Qt::LeftButton);
    QMenu *menu = OpenedMenu();
    ASSERT_EQ(menu, &SystemMenu());
    // Must be in place before the key is sent, because the choice opens a dialog that would
    // otherwise wait for a user.
    framework::testhook::DialogAnswerer about;
    QTest::keyClick(menu, Qt::Key_A); // &About
    // The dialog may open only after the key click has returned, so the event loop runs until it
    // has been answered, for at most five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.shown == 1; }, 5000));
}

TEST_F(SystemMenuTest, AltSpaceAndAltMinusOpenIt)
{
    // Window managers take Alt+Space for their own menu; Alt+Minus they leave alone.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::KeypadModifier}) {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Minus}) {
            // The document takes the focus again on each pass, so a key that the frame failed to
            // take would land in the editor, where the last check would find it.
            FocusActiveDocument();
            Press(key, modifiers);
            EXPECT_EQ(OpenedMenu(), &SystemMenu()) << key;
            // Closes the menu so that the next pass has to open it anew and cannot pass on the one
            // still showing.
            SystemMenu().hide();
            Settle();
        }
    }
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "") << "the keys did not reach the document";
}

TEST_F(SystemMenuTest, DroppedFilesOpenAndTranslateInOrderAndABadOneIsSkipped)
{
    const std::string first = dir.write("first.att", "a=1").string();
    const std::string large = dir.write("large.att", std::string(30001, 'x')).string();
    const std::string gone = (dir / "gone.att").string();
    const std::string third = dir.write("third.att", "c=3").string();
    // With the starting document gone, the list holds just what the drop opens: two documents from
    // four names.
    Client().CloseChildren();
    // The two bad names stand between the good ones, so third.att opens only if neither failure
    // stops the rest.
    TDropFilesArgs drop{{first, large, gone, third}};
    RouteEvent(Frame(), drop);
    Settle();

    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[0]->GetWindowTitle(), first);
    EXPECT_EQ(Documents()[1]->GetWindowTitle(), third);
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "a\r\n\r\n1\r\n\r\n");
    EXPECT_EQ(Editor(Documents()[1]).GetText(), "c\r\n\r\n3\r\n\r\n");
    // The translated text counts as a change, although the file has only just been opened.
    EXPECT_TRUE(Editor(Documents()[1]).IsModified());
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Varnolt - File Too Large");
    EXPECT_EQ(shown[1].caption, "Varnolt - File Access Error");
    // The frame must still take drops after one that held bad files.
    EXPECT_TRUE(Frame().acceptDrops());
}

} // namespace
