/*
 * Drives the fixture's toolbar with simulated mouse moves and clicks, and checks the buttons'
 * state, the status bar's hint and the commands the editors recorded. Gadgets are addressed by
 * their order of insertion: 0 is Cut, 1 and 2 are separators, 3 is Copy and 4 is the wide button
 * for a new document. No test starts the application's loop, so they call IdleAction and
 * sendPostedEvents themselves where the bar depends on them.
 */
#include "tests/framework/TDecoratedMDIFrameFixture.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace fixture;

namespace {

class ControlBarTest : public ::testing::Test {
public:
    TGadget &Gadget(std::size_t index) { return *program.toolbar->GetGadgets()[index]; }
    // The cast to a reference throws if the index names a separator, so a changed order of gadgets
    // fails the test.
    TButtonGadget &Button(std::size_t index) { return dynamic_cast<TButtonGadget &>(Gadget(index)); }

    // Moves the mouse as the window system would, onto a point of the bar.
    void MoveTo(const QPoint &onBar)
    {
        // The move goes to the native window in frame coordinates, leaving Qt to find the widget
        // under the point. The window handle exists because Program has already shown the frame.
        QTest::mouseMove(program.frame->windowHandle(), program.toolbar->mapTo(program.frame, onBar));
        QCoreApplication::processEvents();
    }
    void MoveOnto(TGadget &gadget)
    {
        QWidget &widget = gadget.GetWidget();
        MoveTo(widget.mapTo(program.toolbar, widget.rect().center()));
    }

    Program program;
};

TEST_F(ControlBarTest, ButtonsStartGreyedAndFollowTheCommandEnablingAtIdle)
{
    for (std::size_t i : {0u, 3u, 4u})
        EXPECT_FALSE(Button(i).isEnabled()) << i;
    program.app.IdleAction();
    EXPECT_FALSE(Button(0).isEnabled()) << "Cut: no document";
    program.Open("Doc");
    program.app.IdleAction();
    EXPECT_TRUE(Button(0).isEnabled()) << "Cut: the editor answers it";
    EXPECT_FALSE(Button(3).isEnabled()) << "Copy: nobody answers it";
    EXPECT_TRUE(calls.empty());
}

TEST_F(ControlBarTest, ClickedButtonPostsItsCommandToTheFrame)
{
    program.Open("Doc");
    // Needed before the click: Cut starts greyed, and a disabled button ignores the mouse.
    program.app.IdleAction();
    QTest::mouseClick(&Button(0), Qt::LeftButton);
    EXPECT_TRUE(calls.empty()) << "posted, so the application's filter sees it first";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, std::vector<int>{CM_EDITCUT});
}

TEST_F(ControlBarTest, MouseOnAButtonShowsItsHintGreyedOrNot)
{
    ASSERT_FALSE(Button(0).isEnabled());
    struct Step {
        std::function<void(ControlBarTest &)> move;
        const char *hint;
    } steps[] = {
        {[](ControlBarTest &t) { t.MoveOnto(t.Gadget(0)); }, "Cuts the selected text and puts it on the Clipboard"},
        {[](ControlBarTest &t) { t.MoveOnto(t.Gadget(1)); }, ""}, // the gap
        {[](ControlBarTest &t) { t.MoveOnto(t.Gadget(3)); }, "Copies the selection and puts it on the Clipboard"},
        {[](ControlBarTest &t) { t.MoveOnto(t.Gadget(4)); }, "Creates a new document"}, // the wide button
        {[](ControlBarTest &t) { t.MoveTo(QPoint(t.program.toolbar->width() - 3, t.program.toolbar->height() / 2)); },
         ""}, // the bar's empty end
        {[](ControlBarTest &t) { t.MoveOnto(t.Gadget(0)); }, "Cuts the selected text and puts it on the Clipboard"},
    };
    int n = 0;
    // The steps share one bar, so each hint has to replace the one before it, and the gap and the
    // empty end have to clear it.
    for (const Step &step : steps) {
        step.move(*this);
        EXPECT_EQ(program.Hint(), step.hint) << "step " << n++;
    }
}

TEST_F(ControlBarTest, SeparatorIsASixPixelSquare)
{
    // The fixture passes a single 6, which sets both width and height.
    EXPECT_EQ(Gadget(1).GetWidget().size(), QSize(6, 6));
    EXPECT_EQ(Button(4).iconSize(), QSize(60, 20)) << "a button's size follows its bitmap";
}

} // namespace
