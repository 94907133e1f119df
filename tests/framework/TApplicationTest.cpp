/*
 * Runs TApplication's real message loop and checks how it starts, filters commands, idles, closes
 * and ends. App overrides the framework's virtual steps and passes them on to function members
 * that a test fills in before Run(), whose result is the code given to PostQuitMessage. Commands
 * the frame carries out are noted in `handled`, which the tests share and SetUp empties, while the
 * application's filter notes the posted ones it sees. The loop ends only when something asks it
 * to, so each test arranges for a quit or an accepted close before or during Run().
 */
#include "framework/CommandIds.h"
#include "framework/TApplication.h"
#include "framework/TCommandEvent.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TMDIClient.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum : int {
    CmQuitWithSeven = 901,
    CmSwallowed = 902,
    CmSent = 903
};

std::vector<int> handled;

class Frame : public TDecoratedMDIFrame {
public:
    Frame() : TDecoratedMDIFrame(QStringLiteral("Varnolt"), new TMDIClient) { }
    DECLARE_RESPONSE_TABLE(Frame);
    // The handler gets no argument, so the id is made part of the function: each table entry names
    // its own instance.
    template <int Id> void Record() { handled.push_back(Id); }
};
// clang-format off
DEFINE_RESPONSE_TABLE(Frame, TDecoratedMDIFrame,
    EvCommand(CmSwallowed, &Frame::Record<CmSwallowed>),
    EvCommand(CmSent, &Frame::Record<CmSent>))
// clang-format on

// An application whose steps a test can fill in.
class App : public TApplication {
public:
    App() : TApplication("Varnolt") { }
    DECLARE_RESPONSE_TABLE(App);

    // Null until InitMainWindow has run, so hooks may use it but code before Run() may not. The
    // application object owns the frame.
    Frame *frame = nullptr;
    std::function<void(App &)> afterInit;
    std::function<bool()> canClose;
    std::function<void(App &)> idle;
    std::vector<int> filteredCommands;
    int initCount = 0;

    void QuitWithSeven() { PostQuitMessage(7); }

    bool CanClose() override { return canClose ? canClose() : TApplication::CanClose(); }
    bool ProcessAppMsg(QObject *receiver, QEvent *event) override
    {
        if (event->type() == TCommandEvent::EventType()) {
            const int id = static_cast<TCommandEvent *>(event)->GetId();
            // Noted before the decision, so a swallowed command still shows up in the list.
            // Returning true keeps the event from its receiver.
            filteredCommands.push_back(id);
            if (id == CmSwallowed)
                return true;
        }
        return TApplication::ProcessAppMsg(receiver, event);
    }
    void IdleAction() override
    {
        // The base's own idle step is not called, so these tests see only what the hook does.
        if (idle)
            idle(*this);
    }

protected:
    void InitMainWindow() override
    {
        frame = new Frame;
        SetMainWindow(frame);
    }
    void InitInstance() override
    {
        ++initCount;
        TApplication::InitInstance();
        // Called after the base's step, when the frame has been made and shown, so a hook can post
        // commands to it.
        if (afterInit)
            afterInit(*this);
    }
};
// clang-format off
DEFINE_RESPONSE_TABLE(App, TApplication, EvCommand(CmQuitWithSeven, &App::QuitWithSeven))
// clang-format on

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { handled.clear(); }
};

TEST_F(ApplicationTest, QuitPostedBeforeTheLoopEndsItAtOnce)
{
    // Zero is tried as well as 3, so an application that took exit code 0 for "no quit posted"
    // would fail.
    for (int code : {0, 3}) {
        App app;
        bool shownBeforeLoop = false;
        app.afterInit = [&](App &a) {
            a.PostQuitMessage(code);
            shownBeforeLoop = a.frame->isVisible();
        };
        app.idle = [](App &a) { a.PostQuitMessage(99); }; // would end it later, if it ran on
        EXPECT_EQ(app.Run(), code);
        EXPECT_TRUE(shownBeforeLoop) << "the frame was made and shown first";
        EXPECT_EQ(app.initCount, 1);
    }
}

TEST_F(ApplicationTest, QuitDeliveredBeforeRunStillEndsIt)
{
    App app;
    app.PostQuitMessage(0);
    // Delivers whatever the quit put into the event queue before the loop exists. Run() can
    // therefore end only if the application remembers the request itself; otherwise the idle hook
    // ends it with 99 and the test fails instead of hanging.
    QCoreApplication::sendPostedEvents(); // a start-up step that handles waiting events
    app.idle = [](App &a) { a.PostQuitMessage(99); };
    EXPECT_EQ(app.Run(), 0);
}

// CmSent is carried out inside afterInit, before either posted command is delivered, and never
// meets the filter. CmQuitWithSeven has no entry in the frame's table, so it travels on to the
// application's, whose handler ends the loop with 7 and adds nothing to `handled`.
TEST_F(ApplicationTest, PostedCommandsPassTheFilterAndSentOnesDoNot)
{
    App app;
    app.afterInit = [](App &a) {
        a.frame->PostCommand(CmSwallowed);
        a.frame->SendCommand(CmSent);
        a.frame->PostCommand(CmQuitWithSeven); // handled by the application object at the path's end
    };
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(handled, std::vector<int>{CmSent}) << "the swallowed command was not carried out";
    EXPECT_EQ(app.filteredCommands, (std::vector<int>{CmSwallowed, CmQuitWithSeven}));
}

TEST_F(ApplicationTest, IdleActionRunsWhenTheLoopWaits)
{
    App app;
    std::vector<bool> idleSawVisibleFrame;
    app.idle = [&](App &a) {
        idleSawVisibleFrame.push_back(a.frame->isVisible());
        // Posts the quit on the first idle call only; later calls may still add to the list.
        if (idleSawVisibleFrame.size() == 1)
            a.PostQuitMessage(5);
    };
    EXPECT_EQ(app.Run(), 5);
    ASSERT_FALSE(idleSawVisibleFrame.empty());
    EXPECT_TRUE(idleSawVisibleFrame.front());
}

TEST_F(ApplicationTest, ClosingTheFrameAsksTheApplicationAndARefusalKeepsItRunning)
{
    App app;
    std::vector<bool> visibleWhenAsked;
    // The first CM_EXIT makes the size 1, which is a refusal, and the second makes it 2, which
    // lets the frame close. Both are posted up front, since after a refusal nothing else would end
    // the loop.
    app.canClose = [&] {
        visibleWhenAsked.push_back(app.frame->isVisible());
        return visibleWhenAsked.size() == 2; // refuses the first time
    };
    app.afterInit = [](App &a) {
        a.frame->PostCommand(CM_EXIT);
        a.frame->PostCommand(CM_EXIT);
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(visibleWhenAsked, (std::vector<bool>{true, true})) << "the refusal left the frame open";
    EXPECT_FALSE(app.frame->isVisible());
}

TEST_F(ApplicationTest, MainWindowIsShownAsTheShowStateAsks)
{
    struct Case {
        int cmdShow;
        bool visible, minimized, maximized;
    } cases[] = {
        {TApplication::SW_SHOWNORMAL, true, false, false},     {TApplication::SW_SHOWMINIMIZED, true, true, false},
        {TApplication::SW_SHOWMINNOACTIVE, true, true, false}, {TApplication::SW_SHOWMAXIMIZED, true, false, true},
        {TApplication::SW_HIDE, false, false, false},
    };
    for (const Case &c : cases) {
        App app;
        // Must be set before Run(), which shows the main window. The states are read afterwards,
        // while the application still keeps the frame alive.
        app.nCmdShow = c.cmdShow;
        app.afterInit = [](App &a) { a.PostQuitMessage(0); };
        app.Run();
        EXPECT_EQ(app.frame->isVisible(), c.visible) << c.cmdShow;
        EXPECT_EQ(app.frame->isMinimized(), c.minimized) << c.cmdShow;
        EXPECT_EQ(app.frame->isMaximized(), c.maximized) << c.cmdShow;
    }
}

TEST_F(ApplicationTest, ApplicationIsTheEndOfTheRoutingAndOwnsItsMainWindow)
{
    // A QPointer turns null when its widget is deleted, so it can be asked after the inner block
    // has destroyed the application. The command is sent after Run() has returned, which shows
    // that routing does not need a running loop.
    QPointer<QWidget> frame;
    {
        App app;
        EXPECT_EQ(TApplication::Current(), &app);
        app.afterInit = [](App &a) { a.PostQuitMessage(0); };
        app.Run();
        frame = app.frame;
        handled.clear();
        EXPECT_TRUE(app.frame->SendCommand(CmQuitWithSeven)) << "reaches the application object";
    }
    EXPECT_EQ(TApplication::Current(), nullptr);
    EXPECT_TRUE(frame.isNull()) << "the frame went with the application object";
}

TEST_F(ApplicationTest, ThreeDimensionalStylingIsQtsWindowsStyle)
{
    App app;
    // The style in use is remembered rather than assumed, so the last check holds on platforms
    // with different default styles.
    const QString plain = QApplication::style()->name();
    app.EnableCtl3d(true);
    EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
    EXPECT_TRUE(app.Ctl3dEnabled());
    app.EnableCtl3d(false);
    EXPECT_EQ(QApplication::style()->name(), plain);
}

} // namespace
