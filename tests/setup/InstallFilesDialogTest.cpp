/*
 * Draws the dialog shown during the copy and reads its pixels back, to pin down the progress
 * frame, the bar, the percentage text and the moments at which they are redrawn. It also checks
 * what Cancel does and which controls take the texts of the copy. Pixel positions are counted from
 * the corner control, and each percent is three pixels of a bar 300 wide and 20 high. The dialogs
 * are driven directly by drawProgress, setItemText and dispatchOneMessage, without any files being
 * copied.
 */
#include "setup/InstallFilesDialog.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

using namespace setup;
using platform::Answer;
using platform::testhook::Recorder;
using testhook::DialogInputs;

namespace {

class InstallFilesDialogTest : public ::testing::Test {
protected:
    SetupRun run;
    QWidget background;
    Recorder recorder;

    InstallFilesDialogTest()
    {
        run.settings.productName = "Varnolt";
        background.setGeometry(0, 0, 800, 600);
    }

    // The origin of every pixel position in these tests. It is the place of a control in the
    // dialog, so the tests hold wherever the layout puts the bar.
    static QPoint corner(InstallFilesDialog &dialog)
    {
        return dialog.dialog()->control(progressCorner)->geometry().topLeft();
    }
    static QImage picture(InstallFilesDialog &dialog) { return dialog.dialog()->grab().toImage(); }
};

QColor at(const QImage &image, QPoint corner, int dx, int dy) { return image.pixelColor(corner + QPoint(dx, dy)); }

const QColor blue(0, 0, 255);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

} // namespace

TEST_F(InstallFilesDialogTest, FrameAndBarInPixels)
{
    struct Case {
        int percent;
        std::vector<std::pair<int, QColor>> row; // x from the corner, on the bar's last line
    } cases[] = {
        {0, {{-1, black}, {0, white}, {299, white}, {300, black}}},
        {50, {{-1, black}, {0, blue}, {149, blue}, {150, white}, {151, white}, {299, white}, {300, black}}},
        {100, {{0, blue}, {299, blue}, {300, black}}},
        // Past 100 the blue runs over the frame and beyond it.
        {120, {{299, blue}, {300, blue}, {359, blue}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        InstallFilesDialog dialog(run, &background);
        QPoint x = corner(dialog);
        dialog.drawProgress(c.percent);
        QImage image = picture(dialog);
        for (const auto &[dx, colour] : c.row)
            EXPECT_EQ(at(image, x, dx, 19), colour) << "x + " << dx;
        EXPECT_EQ(at(image, x, 150, -1), black); // top and bottom edges of the frame
        EXPECT_EQ(at(image, x, 150, 20), black);
        EXPECT_NE(at(image, x, 150, 21), black); // nothing below the frame
    }
}

TEST_F(InstallFilesDialogTest, PercentageIsWhiteOnBlueAndBlackOnWhite)
{
    InstallFilesDialog dialog(run, &background);
    QPoint x = corner(dialog);
    dialog.drawProgress(45); // the split at x + 135 runs through the text at x + 130
    QImage image = picture(dialog);

    // Blue has no red in it, so a strong red left of the split can only come from light text.
    // Right of it, blue well above red would be text or bar in the wrong colour, as white, black
    // and the greys between have both equal. The column at 135 itself is left out.
    bool lightOnBlue = false, darkOnBlue = false, darkOnWhite = false, blueOnWhite = false;
    for (int dy = 2; dy < 19; ++dy)
        for (int dx = 130; dx < 170; ++dx) {
            QColor c = at(image, x, dx, dy);
            bool dark = c.red() < 96 && c.green() < 96 && c.blue() < 96;
            if (dx < 135) {
                lightOnBlue |= c.red() > 160;
                darkOnBlue |= dark;
            } else if (dx > 135) {
                darkOnWhite |= dark;
                blueOnWhite |= c.blue() > c.red() + 60;
            }
        }
    EXPECT_TRUE(lightOnBlue);
    EXPECT_FALSE(darkOnBlue);
    EXPECT_TRUE(darkOnWhite);
    EXPECT_FALSE(blueOnWhite);
}

TEST_F(InstallFilesDialogTest, CancelAsksAndStopsOrRepaints)
{
    struct Case {
        Answer answer;
        bool cancelled;
    } cases[] = {{Answer::Yes, true}, {Answer::No, false}};
    for (const Case &c : cases) {
        // The run is shared by both rows, and the Yes of the first has set this flag.
        run.cancelRequested = false;
        // Hides the fixture's recorder, so each row starts with nothing shown and with exactly one
        // answer waiting.
        Recorder recorder;
        recorder.answers = {c.answer};
        // Made before the dialog, so that the press on its Exit button is already arranged when
        // the dialog appears.
        DialogInputs inputs({{DLG_INSTALLFILES, exitCommand}});
        InstallFilesDialog dialog(run, &background);
        QPoint x = corner(dialog);
        dialog.drawProgress(50);

        dialog.dispatchOneMessage(); // the press waits in the queue as a user's would

        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].caption, "Exit Varnolt Setup?");
        EXPECT_EQ(recorder.shown[0].owner, dialog.window());
        EXPECT_EQ(run.cancelRequested, c.cancelled);
        EXPECT_EQ(dialog.dialog()->isVisible(), !c.cancelled);
        if (c.cancelled) {
            // The result is 1 when the user confirmed, and the dialog is hidden at once although
            // its object lives on to the end of the round.
            EXPECT_EQ(dialog.dialog()->result(), 1);
        } else {
            // Repainted: the frame stands empty again until the next block.
            EXPECT_EQ(at(picture(dialog), x, 10, 19), white);
            // 60 percent reaches x 179, so 170 is blue now but lay outside the 150 pixels drawn
            // before the question.
            dialog.drawProgress(60);
            EXPECT_EQ(at(picture(dialog), x, 170, 19), blue);
        }
    }
}

TEST_F(InstallFilesDialogTest, TextsOfTheCopy)
{
    InstallFilesDialog dialog(run, &background);
    dialog.setItemText(copyDescriptionText, "Main program");
    dialog.setItemText(copySourceText, "/media/A/VARNOLT.EX_");
    dialog.setItemText(copyDestinationText, "C:\\VARNOLT/VARNOLT.EXE");
    // Read back by number and not by the constants used above, so a constant that no longer
    // matches its control in the dialog is noticed.
    EXPECT_EQ(dialog.dialog()->itemText(102), "Main program");
    EXPECT_EQ(dialog.dialog()->itemText(1001), "/media/A/VARNOLT.EX_");
    EXPECT_EQ(dialog.dialog()->itemText(1002), "C:\\VARNOLT/VARNOLT.EXE");
    EXPECT_EQ(dialog.dialog()->parentWidget(), &background);
    EXPECT_FALSE(dialog.dialog()->isModal());
}

// A block that leaves the percentage as it was draws nothing; after the
// dialog was painted anew the same percentage is drawn again.
TEST_F(InstallFilesDialogTest, TheBarIsDrawnOnlyWhenItsPixelsChange)
{
    InstallFilesDialog dialog(run, &background);
    QPoint x = corner(dialog);
    // The image the bar is drawn into. Changing it directly leaves a mark that lasts until the bar
    // is next drawn, which shows whether a call to drawProgress painted anything.
    QImage &surface = dialog.dialog()->surface();
    dialog.drawProgress(50);
    // A pixel the bar's drawing would put back.
    surface.setPixelColor(x + QPoint(10, 19), Qt::red);
    for (int block = 0; block < 20; ++block)
        dialog.drawProgress(50);
    EXPECT_EQ(surface.pixelColor(x + QPoint(10, 19)), QColor(Qt::red));

    dialog.drawProgress(51);
    EXPECT_EQ(at(picture(dialog), x, 10, 19), blue);
    // 51 percent is 153 pixels, so x 152 is the last blue one; it was white at 50 percent.
    EXPECT_EQ(at(picture(dialog), x, 152, 19), blue);

    // Painting the dialog anew empties the frame, so the percentage remembered from the last call
    // must be forgotten too, or the second call with 51 would leave the bar white.
    dialog.dialog()->repaintNow();
    EXPECT_EQ(at(picture(dialog), x, 10, 19), white);
    dialog.drawProgress(51);
    EXPECT_EQ(at(picture(dialog), x, 10, 19), blue);
}
