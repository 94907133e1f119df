/*
 * Checks the pictures loaded by number: toolbar bitmaps, icons and the help cursor. The helpers
 * turn them into images and count colours or differing pixels, so the tests judge size, palette
 * and likeness rather than exact contents. Two parameterised suites run once for each listed
 * number, and plain tests cover numbers without a picture, which must give a null bitmap or icon,
 * or the arrow cursor.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>

namespace {

int ColourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Fully transparent pixels count as one colour whatever red, green and blue they
            // carry. Zero is itself fully transparent, so no visible colour can share it.
            colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
        }
    return static_cast<int>(colours.size());
}

// Brings icons to one size and pixel format, so that two of them can be compared pixel by pixel.
QImage IconImage(int id)
{
    return resources::LoadIcon(id).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Compares rows from top up to but not including bottom, over the width of a; b must be at least
// as wide and both must reach down to bottom.
int DifferentPixels(const QImage &a, const QImage &b, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

struct ButtonCase {
    int command;
    int width;
};

class ToolbarBitmap : public testing::TestWithParam<ButtonCase> { };

TEST_P(ToolbarBitmap, HasItsSizeAndSixteenColoursAtMost)
{
    const QPixmap bitmap = resources::LoadBitmap(GetParam().command);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(GetParam().width, 20));
    const QImage image = bitmap.toImage();
    EXPECT_LE(ColourCount(image), 16);
    // A bitmap of the right size filled with a single colour would pass the checks above.
    EXPECT_GT(ColourCount(image), 1) << "an empty picture";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarBitmap,
                         testing::Values(ButtonCase{CM_FILENEW, 20}, ButtonCase{CM_FILEOPENTRANSLATE, 20},
                                         ButtonCase{CM_FILEOPENVIEW, 20}, ButtonCase{CM_FILESAVE, 20},
                                         ButtonCase{CM_EDITCUT, 20}, ButtonCase{CM_EDITCOPY, 20},
                                         ButtonCase{CM_EDITPASTE, 20}, ButtonCase{CM_EDITPASTEMAILTO, 20},
                                         ButtonCase{CM_EDITTRANSLATEALL, 20}, ButtonCase{CM_EDITUNDO, 20},
                                         ButtonCase{CM_EDITFIND, 20}, ButtonCase{CM_EDITFINDNEXT, 20},
                                         ButtonCase{CM_FILEPRINT, 20}, ButtonCase{CM_HELPCONTENTS, 20},
                                         ButtonCase{CM_HELPABOUT, 60}));

TEST(ToolbarBitmaps, CommandsWithoutButtonsHaveNone)
{
    // The list needs a single element type, so the command constants are made int to stand beside
    // the plain 0.
    for (int id : {int{CM_FILECLOSE}, int{CM_FILESAVEAS}, int{CM_EXIT}, int{CM_EDITCLEAR}, 0})
        EXPECT_TRUE(resources::LoadBitmap(id).isNull()) << id;
}

TEST(ToolbarBitmaps, PicturesDiffer)
{
    // Each pair sets a command that only views against the one that translates, so the user can
    // tell the buttons apart.
    const QImage paste = resources::LoadBitmap(CM_EDITPASTE).toImage();
    EXPECT_NE(paste, resources::LoadBitmap(CM_EDITPASTEMAILTO).toImage());
    EXPECT_NE(resources::LoadBitmap(CM_FILEOPENVIEW).toImage(), resources::LoadBitmap(CM_FILEOPENTRANSLATE).toImage());
}

class Icon : public testing::TestWithParam<int> { };

TEST_P(Icon, Is32By32WithSixteenColoursAtMost)
{
    const QIcon icon = resources::LoadIcon(GetParam());
    ASSERT_FALSE(icon.isNull());
    // Asking for a 32 by 32 pixmap could also give a larger picture scaled down; this makes sure
    // the icon holds that size itself.
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_LE(ColourCount(IconImage(GetParam())), 16);
}

INSTANTIATE_TEST_SUITE_P(Icons, Icon, testing::Values(1, 2, 3, 4, 5, 1001, 1002));

TEST(Icons, UnknownNumbersAreNull)
{
    // These numbers border on the valid ones, 1 to 5 and 1001 to 1002.
    for (int id : {0, 6, 1000, 1003})
        EXPECT_TRUE(resources::LoadIcon(id).isNull()) << id;
}

// The animation frames share the application icon's figure (the top two
// thirds) and change only their lettering; the last frame is nearly the
// application icon itself.
TEST(Icons, AnimationFramesKeepTheFigureAndChangeTheLettering)
{
    const QImage application = IconImage(resources::ApplicationIcon);
    // Rows 0 to 21 hold the figure and rows 22 to 31 the lettering.
    const int figureEnd = 22;
    for (int frame = 1; frame <= 5; ++frame)
        EXPECT_EQ(DifferentPixels(IconImage(frame), application, 0, figureEnd), 0) << frame;
    // Starts at 2 because each frame is compared with the one before it.
    for (int frame = 2; frame <= 5; ++frame)
        EXPECT_GT(DifferentPixels(IconImage(frame), IconImage(frame - 1), figureEnd, 32), 0) << frame;
    const int detail = DifferentPixels(IconImage(1), application, 0, 32);
    EXPECT_GT(detail, 0);
    // 1024 / 10 is 102 in whole numbers, so at most 101 pixels may differ.
    EXPECT_LT(detail, 32 * 32 / 10);
}

TEST(HelpCursor, IsAPictureWithItsHotSpotOnIt)
{
    const QCursor cursor = resources::LoadCursor(resources::HelpCursor);
    // Only a bitmap cursor has a pixmap to look at, so any other shape ends the test.
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    const QPoint hot = cursor.hotSpot();
    // The pixel at the hot spot is read next, which needs a point inside the image.
    ASSERT_TRUE(image.rect().contains(hot));
    EXPECT_GT(qAlpha(image.pixel(hot)), 0);
}

TEST(HelpCursor, OtherNumbersGiveTheArrow) { EXPECT_EQ(resources::LoadCursor(1).shape(), Qt::ArrowCursor); }

} // namespace
