/*
 * Opens the About box through its menu command and feeds it hand-made timer events, so the
 * animation is checked without waiting for real time. The hook that answers the dialog runs while
 * the command is still being carried out, and it leaves the caption and the icons in locals that
 * are compared afterwards. A second test shows the box directly and closes it with Escape.
 */
#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"
#include "framework/TDialog.h"
#include "shell/mailtoAboutDlg.h"

#include <QTimerEvent>
#include <QtTest/QTest>

namespace {

// Plays `ticks` timer events into the dialog and notes the icon after each.
std::vector<int> Animate(TDialog &dialog, int ticks)
{
    auto &about = dynamic_cast<mailtoAboutDlg &>(dialog);
    // The icon shown before the first tick is kept too, so 7 ticks give 8 entries: 1001, then 5
    // down to 1, then 5 and 4 as the frames start over.
    std::vector<int> shown{about.ShownIcon()};
    for (int i = 0; i < ticks; ++i) {
        QTimerEvent tick(about.TimerId());
        QCoreApplication::sendEvent(&about, &tick);
        shown.push_back(about.ShownIcon());
    }
    return shown;
}

} // namespace

TEST_F(AppTest, AboutAnimatesFromTheApplicationIconThroughFramesFiveToOne)
{
    Start();
    framework::testhook::DialogAnswerer answerer;
    std::vector<int> shown;
    QString caption;
    answerer.answer = [&](TDialog &dialog) {
        caption = dialog.windowTitle();
        shown = Animate(dialog, 7);
        return int(QDialog::Accepted);
    };
    Frame().SendCommand(CM_HELPABOUT);
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(caption, " Varnolt");
    EXPECT_EQ(shown, (std::vector<int>{1001, 5, 4, 3, 2, 1, 5, 4}));

    // A second opening starts again from the application icon.
    Frame().SendCommand(CM_HELPABOUT);
    EXPECT_EQ(answerer.shown, 2);
    EXPECT_EQ(shown, (std::vector<int>{1001, 5, 4, 3, 2, 1, 5, 4}));
}

TEST_F(AppTest, EscapeClosesAboutLikeOk)
{
    Start();
    mailtoAboutDlg dialog(&Frame(), 22000);
    dialog.Create();
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
