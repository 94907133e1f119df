/*
 * Checks the window that fills the screen behind Setup: its title and size, the blue bands and
 * product name it paints, and what its destruction sets off. Painting is tested by grabbing the
 * window into an image and reading pixels. Since a destroyed window posts a quit to the
 * application, the fixture holds a filter that counts such messages and swallows them.
 */
#include "setup/BackgroundWindow.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <filesystem>

using namespace setup;
namespace fs = std::filesystem;

namespace {

// Takes the quit message out of the queue, counting it.
class QuitCatcher : public QObject {
public:
    // The filter is set on the application object, which must therefore exist before the fixture
    // does.
    QuitCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool posted()
    {
        // Delivers the waiting quit messages now, which takes them through eventFilter below. The
        // count is not reset, so the answer stays true once a quit was seen.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::Quit);
        return quits > 0;
    }
    int quits = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            ++quits;
            // Returning true keeps the event from the application, which would otherwise act on
            // the quit.
            return true;
        }
        return false;
    }
};

class BackgroundWindowTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    SetupRun run;
    QuitCatcher quit;

    BackgroundWindowTest()
    {
        run.settings.productName = "Go";
        run.paths.settingsPath = (dir / "SETUP.INI").string();
    }
    // Drains a quit left by the test's window. The filter is still installed here, as members are
    // destroyed after this body.
    ~BackgroundWindowTest() override { quit.posted(); }
};

} // namespace

TEST_F(BackgroundWindowTest, CoversTheScreenWithoutBorderTitledByTheProduct)
{
    // The percent sign must reach the title as it is and not be taken for a format.
    run.settings.productName = "50% Pro";
    BackgroundWindow window(run);
    EXPECT_EQ(window.windowTitle(), "50% Pro Setup");
    EXPECT_EQ(window.objectName(), "50% Pro Setup");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.geometry(), QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->size()));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(BackgroundWindowTest, BandsReachPastTheBottom)
{
    struct Case {
        // The expected heights equal height / 63 + 1 in whole numbers: 62 gives 1, 63 gives 2, and
        // 600 gives 9 + 1.
        int height, bandHeight;
    } cases[] = {{62, 1}, {63, 2}, {125, 2}, {126, 3}, {600, 10}, {1000, 16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(bandHeight(c.height), c.bandHeight);
        BackgroundWindow window(run);
        window.resize(300, c.height);
        QImage image = window.grab().toImage();
        ASSERT_EQ(image.height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            int band = y / c.bandHeight;
            ASSERT_LT(band, bandCount);
            // The last column is read, away from the name at the left. Blue rises by 4 with each
            // band.
            ASSERT_EQ(image.pixelColor(299, y), QColor(0, 0, band * 4)) << "y " << y;
        }
    }
    EXPECT_EQ(bandColour(0), QColor(0, 0, 0));
    EXPECT_EQ(bandColour(62), QColor(0, 0, 248));
}

TEST_F(BackgroundWindowTest, ProductNameInWhiteFromTwentyTen)
{
    BackgroundWindow window(run);
    window.resize(400, 300);
    QImage image = window.grab().toImage();
    bool whiteAbove = false, whiteInCell = false;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x) {
            bool white = image.pixelColor(x, y) == QColor(255, 255, 255);
            if (y < 10)
                whiteAbove |= white;
            else if (y < 10 + 54 && x >= 20)
                whiteInCell |= white;
        }
    EXPECT_FALSE(whiteAbove);
    EXPECT_TRUE(whiteInCell);
}

TEST_F(BackgroundWindowTest, DestructionDiscardsTheSettingsFileAndPostsQuit)
{
    dir.write("SETUP.INI", "[Application]\r\n");
    {
        // The inner block ends the window's life before the checks below.
        BackgroundWindow window(run);
        window.show();
    }
    EXPECT_FALSE(fs::exists(run.paths.settingsPath));
    EXPECT_TRUE(quit.posted());
}
