/*
 * Tests WinHelp from the request to the page shown: a resolver turns help file, command and
 * context number into a URL, WinHelp refuses a request whose page does not exist, and one viewer
 * window shows the others. While a HelpRecorder is alive, requests are kept and answered without a
 * window. Resolver and viewer outlast a single call, so the fixture sets the resolver before a
 * test and closes the viewer and clears the resolver after it.
 */
#include "platform/HelpWindow.h"
#include "platform/WinHelp.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::HelpCommand;
using platform::HelpRequest;
using platform::WinHelp;

class WinHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contents = WritePage("contents.html", "<title>Varnolt Help</title>Contents");
        topic = WritePage("topic.html", "<title>New</title>The New command, <a href=\"more.html\">more</a>");
        more = WritePage("more.html", "<title>More</title>More about it");
        // The lambda holds this, so TearDown has to clear it before the fixture goes. std::nullopt
        // means there is no page for the request.
        platform::SetHelpResolver([this](const HelpRequest &r) -> std::optional<QUrl> {
            if (r.helpFile != "varnolt.hlp")
                return std::nullopt;
            switch (r.command) {
            case HelpCommand::Contents:
                return contents;
            case HelpCommand::Context:
                if (r.context == 24331)
                    return topic;
                // Resolves to a file that was not written, so WinHelp itself has to notice that
                // the page is missing.
                if (r.context == 24332)
                    return QUrl::fromLocalFile(QString::fromStdString((dir.path() / "missing.html").string()));
                return std::nullopt;
            default:
                return std::nullopt;
            }
        });
    }
    void TearDown() override
    {
        WinHelp(nullptr, "varnolt.hlp", HelpCommand::Quit);
        // Quit leaves the window to a deferred delete, which waits for an event loop; sending it
        // by hand keeps the viewer from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetHelpResolver(nullptr);
    }

    // Returns the page as a file URL, the form in which the browser's source is compared.
    QUrl WritePage(const char *name, const char *html)
    {
        return QUrl::fromLocalFile(QString::fromStdString(dir.write(name, html).string()));
    }

    testsupport::TempDir dir;
    QUrl contents, topic, more;
};

TEST_F(WinHelpTest, RecorderKeepsTheRequestsAndAnswersByThePagesThatExist)
{
    platform::testhook::HelpRecorder recorder;
    QWidget owner;
    // Quit is accepted although the resolver has no page for it, as it closes help and shows
    // nothing.
    struct Case {
        HelpCommand command;
        int context;
        const char *file;
        bool accepted;
    } cases[] = {
        {HelpCommand::Contents, 0, "varnolt.hlp", true},     {HelpCommand::Context, 24331, "varnolt.hlp", true},
        {HelpCommand::Context, 24332, "varnolt.hlp", false}, // its page is missing
        {HelpCommand::HelpOnHelp, 0, "varnolt.hlp", false},  // this resolver has none
        {HelpCommand::Contents, 0, "other.hlp", false},      {HelpCommand::Quit, 0, "varnolt.hlp", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WinHelp(&owner, c.file, c.command, c.context), c.accepted) << c.context << c.file;
    // Refused requests are recorded too, so the count equals the number of cases.
    ASSERT_EQ(recorder.requests.size(), std::size(cases));
    EXPECT_EQ(recorder.requests[1].context, 24331);
    EXPECT_EQ(recorder.requests[1].owner, &owner);
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr) << "nothing shown while recording";

    // accept takes the place of the check for pages: HelpOnHelp passes without one, and Contents
    // is refused although its page exists.
    recorder.accept = [](const HelpRequest &r) { return r.command == HelpCommand::HelpOnHelp; };
    EXPECT_TRUE(WinHelp(&owner, "varnolt.hlp", HelpCommand::HelpOnHelp));
    EXPECT_FALSE(WinHelp(&owner, "varnolt.hlp", HelpCommand::Contents));
}

TEST_F(WinHelpTest, ViewerShowsTheResolvedPageAndQuitClosesIt)
{
    EXPECT_FALSE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Context, 9999));
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr) << "a refused request shows nothing";

    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Contents));
    // With false, Instance returns the window if there is one and null otherwise, without making
    // one.
    platform::HelpWindow *window = platform::HelpWindow::Instance(false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Browser().source(), contents);
    // The title comes from the page's own title element.
    EXPECT_EQ(window->windowTitle(), "Varnolt Help");

    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Context, 24331));
    EXPECT_EQ(platform::HelpWindow::Instance(false), window) << "one viewer window";
    EXPECT_EQ(window->Browser().source(), topic);

    EXPECT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Quit));
    // Until the deferred delete is sent, the closed window may still exist, and the check below
    // would come too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr);
}

TEST_F(WinHelpTest, TheViewerOpensBesideItsOwnerOrCentredOnIt)
{
    // The owners are placed relative to the usable part of the screen, so the cases do not depend
    // on one screen size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The first owner, 160 by 120 near the top left corner, leaves the right side free; the second
    // leaves 20 pixels along each edge, too little for a window beside it.
    const struct {
        const char *name;
        QRect owner;
        bool beside;
    } cases[] = {
        {"room on the right", QRect(screen.topLeft() + QPoint(20, 40), QSize(160, 120)), true},
        {"no room beside", screen.adjusted(20, 20, -20, -20), false},
    };
    for (const auto &c : cases) {
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        ASSERT_TRUE(WinHelp(&owner, "varnolt.hlp", HelpCommand::Contents));
        platform::HelpWindow *window = platform::HelpWindow::Instance(false);
        ASSERT_NE(window, nullptr);
        // Frames are compared, title bar and borders included, since these are what would overlap
        // on the screen.
        const QRect help = window->frameGeometry();
        const QRect frame = owner.frameGeometry();
        if (c.beside) {
            EXPECT_FALSE(help.intersects(frame)) << c.name;
            EXPECT_EQ(help.top(), frame.top()) << c.name;
        } else {
            // Allows 2 pixels over both axes together, because halving an odd width or height
            // rounds.
            EXPECT_LE((help.center() - frame.center()).manhattanLength(), 2) << c.name;
        }
        EXPECT_TRUE(screen.contains(help.topLeft())) << c.name;
        // The viewer is closed between rounds, so the next request opens a new one and places it
        // by its own owner.
        WinHelp(nullptr, "varnolt.hlp", HelpCommand::Quit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WinHelpTest, BackAndForwardGoThroughThePagesSeenByButtonsAndKeys)
{
    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Contents));
    // Pages opened by a request join the history just as followed links do: with the link below it
    // runs contents, topic, more.
    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Context, 24331));
    platform::HelpWindow &window = *platform::HelpWindow::Instance(false);
    QTextBrowser &browser = window.Browser();
    EXPECT_FALSE(window.ForwardButton().isEnabled());
    EXPECT_EQ(window.BackButton().text(), "&Back");
    EXPECT_EQ(window.ForwardButton().text(), "&Forward");
    // Follows the page's link with the keyboard, as a reader does: Tab to it, Enter.
    QApplication::setActiveWindow(&window);
    browser.setFocus();
    QTest::keyClick(&browser, Qt::Key_Tab);
    QTest::keyClick(&browser, Qt::Key_Return);
    ASSERT_EQ(browser.source(), more);

    // The steps build on each other, starting at more: back to topic, back to contents, forward to
    // topic, forward to more, then Alt+B to topic and Alt+F to more. Changing one step shifts the
    // pages expected after it.
    const struct {
        const char *name;
        std::function<void()> press;
        QUrl shown;
    } steps[] = {
        {"Back button", [&] { QTest::mouseClick(&window.BackButton(), Qt::LeftButton); }, topic},
        {"Alt+Left", [&] { QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier); }, contents},
        {"Forward button", [&] { QTest::mouseClick(&window.ForwardButton(), Qt::LeftButton); }, topic},
        {"Alt+Right", [&] { QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier); }, more},
        {"Alt+B", [&] { QTest::keyClick(&browser, Qt::Key_B, Qt::AltModifier); }, topic},
        {"Alt+F", [&] { QTest::keyClick(&browser, Qt::Key_F, Qt::AltModifier); }, more},
    };
    for (const auto &step : steps) {
        step.press();
        // A button's letter clicks it a moment later, as a click shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return browser.source() == step.shown; }, 5000)) << step.name;
    }
    // The last step ended on more, with two pages behind it and none ahead.
    EXPECT_TRUE(window.BackButton().isEnabled());
    EXPECT_FALSE(window.ForwardButton().isEnabled()) << "at the last page seen";
}

} // namespace
