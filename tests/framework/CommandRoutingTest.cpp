/*
 * Checks which handler a command id reaches from a given window: the window's own response table,
 * then those of its base classes, then the windows above it, and last the routing tail. Handlers
 * append a word to one shared list, so a test sees what ran by comparing that list. Enabling,
 * posted commands and the frame's choice of starting window are checked against the same path.
 */
#include "framework/CommandRouting.h"
#include "framework/TFrameWindow.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

// CmNobody appears in no table, while CmDerived stands in both BaseWindow's and DerivedWindow's,
// so that one must win.
enum : int {
    CmBase = 1,
    CmDerived = 2,
    CmParent = 3,
    CmTail = 4,
    CmNobody = 5,
    CmVetoed = 6
};

class BaseWindow : public QWidget, public TWindow {
public:
    // QWidget comes first in the base list, so it is already constructed when TWindow receives the
    // reference to it.
    explicit BaseWindow(QWidget *parent = nullptr) : QWidget(parent), TWindow(static_cast<QWidget &>(*this)) { }
    DECLARE_RESPONSE_TABLE(BaseWindow);
    void Base() { calls.push_back("base"); }
    // Bound to CmDerived, so "base shared" in the list would mean the base's entry had won over
    // DerivedWindow's.
    void Shared() { calls.push_back("base shared"); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(BaseWindow, TWindow,
    EvCommand(CmBase, &BaseWindow::Base),
    EvCommand(CmDerived, &BaseWindow::Shared))
// clang-format on

class DerivedWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    DECLARE_RESPONSE_TABLE(DerivedWindow);
    void Derived() { calls.push_back("derived"); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(DerivedWindow, BaseWindow,
    EvCommand(CmDerived, &DerivedWindow::Derived))
// clang-format on

class ParentWindow : public QWidget, public TWindow {
public:
    ParentWindow() : TWindow(static_cast<QWidget &>(*this)) { }
    DECLARE_RESPONSE_TABLE(ParentWindow);
    void Parent() { calls.push_back("parent"); }
    void Vetoed() { calls.push_back("vetoed ran"); }
    // Refuses unconditionally, although CmVetoed also has a handler, so the enabler's answer can
    // be told from the mere presence of a handler.
    void VetoEnable(TCommandEnabler &ce) { ce.Enable(false); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(ParentWindow, TWindow,
    EvCommand(CmParent, &ParentWindow::Parent),
    EvCommandEnable(CmVetoed, &ParentWindow::VetoEnable),
    EvCommand(CmVetoed, &ParentWindow::Vetoed))
// clang-format on

class Tail : public TEventHandler {
public:
    // Not a widget, so no parent chain leads here; it is reached only through SetRoutingTail.
    DECLARE_RESPONSE_TABLE(Tail);
    void TailCommand() { calls.push_back("tail"); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(Tail, TEventHandler, EvCommand(CmTail, &Tail::TailCommand))
// clang-format on

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        SetRoutingTail(&tail);
    }
    // Runs before the fixture's members are destroyed, so the routing never keeps a pointer to a
    // dead tail.
    void TearDown() override { SetRoutingTail(nullptr); }

    Tail tail;
    ParentWindow parent;
    // A plain widget between the two, as a scroll area's viewport sits between
    // an MDI area and its windows.
    QWidget *between = new QWidget(&parent);
    // Members are initialised in order of declaration, so between must stay above child. Both are
    // deleted by Qt along with parent.
    DerivedWindow *child = new DerivedWindow(between);
};

TEST_F(RoutingTest, EachCommandReachesTheFirstTableOnThePathThatHoldsIt)
{
    struct Case {
        int id;
        bool handled;
        std::vector<std::string> calls;
    } cases[] = {
        {CmDerived, true, {"derived"}}, // the nearest table wins over its base's entry
        {CmBase, true, {"base"}},       // a base class's entry is reached
        {CmParent, true, {"parent"}},   // through a plain widget to the parent window
        {CmTail, true, {"tail"}},       // the application object comes last
        {CmNobody, false, {}},
    };
    for (const Case &c : cases) {
        // Cleared for each case, or the words of earlier cases would fail the comparison.
        calls.clear();
        EXPECT_EQ(RouteCommand(*child, c.id), c.handled) << c.id;
        EXPECT_EQ(calls, c.calls) << c.id;
    }
}

TEST_F(RoutingTest, EnablingFollowsTheSamePath)
{
    // CmBase has a handler but no enabler, and that alone counts as enabled.
    EXPECT_TRUE(RouteCommandEnable(*child, CmBase).IsEnabled());
    EXPECT_TRUE(RouteCommandEnable(*child, CmTail).IsEnabled());
    EXPECT_FALSE(RouteCommandEnable(*child, CmNobody).IsEnabled()) << "an unhandled command is greyed";
    EXPECT_FALSE(RouteCommandEnable(*child, CmVetoed).IsEnabled()) << "the enabler decides over its handler";
    // Starting above the child, the child's commands are out of reach.
    EXPECT_FALSE(RouteCommandEnable(parent, CmDerived).IsEnabled());
    EXPECT_TRUE(calls.empty()) << "asking never runs a command";
}

TEST_F(RoutingTest, PostedCommandIsRoutedWhenTakenFromTheQueue)
{
    // Posting only queues the command, so the list stays empty until the posted events are sent.
    // CmParent is in none of the child's tables, so "parent" also shows that the route climbed
    // from the child.
    child->PostCommand(CmParent);
    EXPECT_TRUE(calls.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, std::vector<std::string>{"parent"});
}

class TestFrame : public TFrameWindow {
public:
    using TFrameWindow::TFrameWindow;
    DECLARE_RESPONSE_TABLE(TestFrame);
    void Frame() { calls.push_back("frame"); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(TestFrame, TFrameWindow, EvCommand(CmParent, &TestFrame::Frame))
// clang-format on

TEST_F(RoutingTest, CommandSentToTheFrameStartsAtTheFocusedWindow)
{
    auto *client = new DerivedWindow;
    TestFrame frame(QStringLiteral("Frame"), client);
    // Created before the frame is shown, because a child added to a visible parent stays hidden
    // until shown itself, and a hidden widget cannot hold the focus.
    auto *focused = new DerivedWindow(client);
    frame.show();
    // A widget gets keyboard focus only in the active window, so activation comes before setFocus.
    QApplication::setActiveWindow(&frame);
    focused->setFocusPolicy(Qt::StrongFocus);
    focused->setFocus();
    QCoreApplication::processEvents();

    EXPECT_EQ(&frame.GetCommandTarget(), focused);
    // Both the focused window and the client are DerivedWindows without an entry for CmParent, so
    // the command passes them and reaches TestFrame's.
    EXPECT_TRUE(frame.SendCommand(CmParent));
    EXPECT_EQ(calls, std::vector<std::string>{"frame"}) << "from the focused window up to the frame";

    focused->clearFocus();
    EXPECT_EQ(&frame.GetCommandTarget(), client) << "without focus inside, the client is the start";
}

} // namespace
