/*
 * Checks how help keys, menu commands and closing work together in a running program whose help
 * requests are recorded. Shift+F1, or F1 on a menu with nothing to choose, turns the next command
 * into a request for its topic; ContextHelpMode and HelpCursor hold that state and the override
 * cursor shows it. HelpShown is separate and decides whether closing sends the help viewer a Quit
 * request. Other tests send editing keys through the focused widget and check that they reach
 * their commands.
 */
#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"
#include "resources/Resources.h"

#include <functional>

#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

// Keeps just the kind of each request, in order, so that a whole sequence can be compared at once.
std::vector<platform::HelpCommand> Commands(const platform::testhook::HelpRecorder &help)
{
    std::vector<platform::HelpCommand> commands;
    for (const auto &r : help.requests)
        commands.push_back(r.command);
    return commands;
}

// The frame's File menu, open, with New highlighted.
QMenu *FileMenuAtNew(TDecoratedMDIFrame &frame)
{
    QMenu *file = frame.menuBar()->actions().value(0)->menu();
    if (!file)
        return nullptr;
    // popup() returns at once, unlike exec(), so the test can go on to send keys to the open menu.
    // The active action is set by hand because no mouse or arrow key has chosen one.
    file->popup(frame.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    file->setActiveAction(frame.FindMenuItem(CM_FILENEW));
    return file;
}

} // namespace

TEST_F(AppTest, ShiftF1ThenNewAsksForNewsTopicAndMakesNoDocument)
{
    Start();
    FocusActiveDocument();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(app->ContextHelpMode);
    EXPECT_TRUE(app->HelpCursor.has_value());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    // In help mode the command's own id becomes the topic's context number. That one request ends
    // the mode, which is why the second trigger below makes a document.
    Frame().FindMenuItem(CM_FILENEW)->trigger();
    Settle();
    EXPECT_EQ(Documents().size(), 1u) << "the command is not carried out";
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(help.requests[0].context, CM_FILENEW);
    EXPECT_EQ(help.requests[0].helpFile, "varnolt.hlp");
    EXPECT_FALSE(app->ContextHelpMode);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor returns to normal";

    Frame().FindMenuItem(CM_FILENEW)->trigger();
    Settle();
    EXPECT_EQ(Documents().size(), 2u) << "the next command runs again";
}

TEST_F(AppTest, ShiftF1ThenEscapeEndsHelpModeAndDoesNothingElse)
{
    Start();
    FocusActiveDocument();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(app->ContextHelpMode);
    EXPECT_FALSE(app->HelpCursor.has_value());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(help.requests.empty());
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "") << "the keys did not reach the document";
}

TEST_F(AppTest, F1ShowsTheContentsButOnlyTheHelpCommandsDecideClosing)
{
    Start();
    FocusActiveDocument();
    // F1 in the document asks for the contents but leaves HelpShown false, so the CanClose that
    // follows adds no Quit to the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(Commands(help), std::vector{platform::HelpCommand::Contents});
    EXPECT_FALSE(app->HelpShown);
    EXPECT_TRUE(app->CanClose());
    EXPECT_EQ(Commands(help), std::vector{platform::HelpCommand::Contents}) << "no quit request";

    // The menu command makes the same kind of request but sets HelpShown, and from then on
    // CanClose sends Quit as well.
    Frame().SendCommand(CM_HELPCONTENTS);
    EXPECT_TRUE(app->HelpShown);
    EXPECT_TRUE(app->CanClose());
    EXPECT_EQ(help.requests.back().command, platform::HelpCommand::Quit);
}

TEST_F(AppTest, ARefusedHelpRequestIsNotAnsweredByAQuitAtTheEnd)
{
    Start();
    help.accept = [](const platform::HelpRequest &) { return false; };
    Frame().SendCommand(CM_HELPUSING);
    EXPECT_FALSE(app->HelpShown);
    // The list is emptied after the refused request, so that anything found in it later comes from
    // CanClose.
    help.requests.clear();
    EXPECT_TRUE(app->CanClose());
    EXPECT_TRUE(help.requests.empty());
}

TEST_F(AppTest, EveryCommandOfTheMenusHasAHelpTopic)
{
    Start();
    help.accept = nullptr; // the help book itself answers
    std::vector<int> commands{CM_ALWAYSONTOP, SC_SCREENSAVE};
    // The lambda calls itself for nested menus, which needs the named std::function captured by
    // reference. Only items of the Command kind give an id, while submenus are followed down to
    // theirs.
    std::function<void(const std::vector<resources::MenuItem> &)> collect = [&](const auto &items) {
        for (const resources::MenuItem &item : items) {
            if (item.kind == resources::MenuItem::Kind::Command)
                commands.push_back(item.id);
            collect(item.items);
        }
    };
    collect(resources::LoadMenu(resources::MainMenu)->popups);
    // Guards against an empty or partly loaded menu, for which the loop below would pass with
    // little or nothing checked.
    ASSERT_GT(commands.size(), 25u);
    for (int command : commands)
        EXPECT_TRUE(platform::WinHelp(&Frame(), "varnolt.hlp", platform::HelpCommand::Context, command)) << command;
    // A number without a topic must be refused. Otherwise the answers in the loop would prove
    // nothing.
    EXPECT_FALSE(platform::WinHelp(&Frame(), "varnolt.hlp", platform::HelpCommand::Context, 4242));
}

TEST_F(AppTest, ExitWithCancelAtTheFirstPromptClosesNothing)
{
    Start();
    Frame().SendCommand(CM_HELPCONTENTS);
    Frame().SendCommand(CM_FILENEW);
    // Both documents count as changed, so going on after the first Cancel would show up as a
    // second prompt.
    for (TMDIChild *doc : Documents()) {
        Editor(doc).SetText("changed");
        Editor(doc).SetModify(true);
    }
    // Help was shown above, so an exit that went through would ask the viewer to quit. Clearing
    // the list leaves such a request as the only thing that could appear in it.
    help.requests.clear();
    boxes.answers = {platform::Answer::Cancel};
    Frame().SendCommand(CM_EXIT);
    Settle();
    EXPECT_EQ(boxes.boxes().size(), 1u) << "one prompt, then nothing more";
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(help.requests.empty()) << "the help viewer is not asked to quit";
}

TEST_F(AppTest, CtrlShiftVPastesLikeCtrlV)
{
    Start();
    FocusActiveDocument();
    // %41 is the URL code for A. The text must arrive as it stands, which tells this paste from
    // the one that translates.
    QApplication::clipboard()->setText(QStringLiteral("a=%41"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "a=%41a=%41");

    // 30000 characters are more than a document takes, so the command's message has to appear,
    // where a paste by the edit control itself would bring no such box.
    QApplication::clipboard()->setText(QString(30000, u'x'));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_EQ(boxes.boxes().size(), 1u) << "Paste and View's capacity test, not the editor's own paste";
    EXPECT_EQ(boxes.boxes()[0].caption, "Varnolt - Too Much Text");
}

TEST_F(AppTest, KeysReachTheirCommands)
{
    Start();
    FocusActiveDocument();
    mailtoEditFile &editor = Editor(Documents()[0]);
    editor.SetText("x=1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(editor.GetText(), "x\r\n\r\n1\r\n\r\n") << "Ctrl+B translates all";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(editor.GetText(), "") << "Ctrl+Delete clears the document";
    editor.SetText("abc");
    // One character is selected, and plain Delete removes just that one. Ctrl+Delete above emptied
    // the document without a selection.
    editor.SetSelection(0, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(editor.GetText(), "bc") << "Delete works inside the edit control";
}

TEST_F(AppTest, F1OnAnOpenMenuAsksForTheHighlightedItemsTopic)
{
    Start();
    QMenu *file = FileMenuAtNew(Frame());
    ASSERT_NE(file, nullptr);
    QTest::keyClick(file, Qt::Key_F1);
    Settle();
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(help.requests[0].context, CM_FILENEW);
    EXPECT_EQ(Documents().size(), 1u) << "the item's command is not carried out";
    EXPECT_FALSE(app->ContextHelpMode);
}

// With no item to choose (none highlighted, or a greyed one), the next
// command still becomes the help request, and the help cursor says so.
TEST_F(AppTest, F1OnAMenuWithNothingToChooseShowsTheHelpCursorUntilEscape)
{
    Start();
    QMenu *file = FileMenuAtNew(Frame());
    ASSERT_NE(file, nullptr);
    // With no active item F1 has no topic to ask for, so it has to turn on the help mode instead
    // of sending a request.
    file->setActiveAction(nullptr);
    QTest::keyClick(file, Qt::Key_F1);
    Settle();
    EXPECT_TRUE(help.requests.empty());
    EXPECT_TRUE(app->ContextHelpMode);
    EXPECT_TRUE(app->HelpCursor.has_value());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    // Escape goes to the menu and must end the help mode. The menu is then closed explicitly, so
    // the New that follows runs as an ordinary command.
    QTest::keyClick(file, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(app->ContextHelpMode);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    file->close();
    Frame().FindMenuItem(CM_FILENEW)->trigger();
    Settle();
    EXPECT_EQ(Documents().size(), 2u) << "New makes a document";
    EXPECT_TRUE(help.requests.empty());
}

TEST_F(AppTest, F1ReleasedInTheHelpWindowLeavesTheNextCommandToRun)
{
    Start();
    QMenu *file = FileMenuAtNew(Frame());
    ASSERT_NE(file, nullptr);
    // Only the press is sent. The request has to go out on the press, because the release may
    // never come back to this menu.
    QTest::keyPress(file, Qt::Key_F1);
    Settle();
    ASSERT_EQ(help.requests.size(), 1u);

    // The help window came up and has the keyboard when F1 is let go.
    QWidget helpWindow;
    helpWindow.show();
    // The release reaches a different window, and the help state must not depend on it: if the
    // mode were still on, the next New would become a second help request and make no document.
    QTest::keyRelease(&helpWindow, Qt::Key_F1);
    Settle();

    Frame().FindMenuItem(CM_FILENEW)->trigger();
    Settle();
    EXPECT_EQ(Documents().size(), 2u) << "New makes a document";
    EXPECT_EQ(help.requests.size(), 1u) << "no second help request";
}
