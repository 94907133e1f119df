#include "platform/HelpWindow.h"
#include "platform/WinHelp.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::HelpCommand;
using platform::HelpRequest;
using platform::WinHelp;

class WinHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contents = WritePage("contents.html", "<title>Varnolt Help</title>Contents");
        topic = WritePage("topic.html", "<title>New</title>The New command");
        platform::SetHelpResolver([this](const HelpRequest &r) -> std::optional<QUrl> {
            if (r.helpFile != "varnolt.hlp")
                return std::nullopt;
            switch (r.command) {
            case HelpCommand::Contents:
                return contents;
            case HelpCommand::Context:
                if (r.context == 24331)
                    return topic;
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetHelpResolver(nullptr);
    }

    QUrl WritePage(const char *name, const char *html)
    {
        return QUrl::fromLocalFile(QString::fromStdString(dir.write(name, html).string()));
    }

    testsupport::TempDir dir;
    QUrl contents, topic;
};

TEST_F(WinHelpTest, RecorderKeepsTheRequestsAndAnswersByThePagesThatExist)
{
    platform::testhook::HelpRecorder recorder;
    QWidget owner;
    struct Case {
        HelpCommand command;
        int context;
        const char *file;
        bool accepted;
    } cases[] = {
        {HelpCommand::Contents, 0, "varnolt.hlp", true},
        {HelpCommand::Context, 24331, "varnolt.hlp", true},
        {HelpCommand::Context, 24332, "varnolt.hlp", false}, // its page is missing
        {HelpCommand::HelpOnHelp, 0, "varnolt.hlp", false},  // this resolver has none
        {HelpCommand::Contents, 0, "other.hlp", false},
        {HelpCommand::Quit, 0, "varnolt.hlp", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WinHelp(&owner, c.file, c.command, c.context), c.accepted) << c.context << c.file;
    ASSERT_EQ(recorder.requests.size(), std::size(cases));
    EXPECT_EQ(recorder.requests[1].context, 24331);
    EXPECT_EQ(recorder.requests[1].owner, &owner);
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr) << "nothing shown while recording";

    recorder.accept = [](const HelpRequest &r) { return r.command == HelpCommand::HelpOnHelp; };
    EXPECT_TRUE(WinHelp(&owner, "varnolt.hlp", HelpCommand::HelpOnHelp));
    EXPECT_FALSE(WinHelp(&owner, "varnolt.hlp", HelpCommand::Contents));
}

TEST_F(WinHelpTest, ViewerShowsTheResolvedPageAndQuitClosesIt)
{
    EXPECT_FALSE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Context, 9999));
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr) << "a refused request shows nothing";

    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Contents));
    platform::HelpWindow *window = platform::HelpWindow::Instance(false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Browser().source(), contents);
    EXPECT_EQ(window->windowTitle(), "Varnolt Help");

    ASSERT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Context, 24331));
    EXPECT_EQ(platform::HelpWindow::Instance(false), window) << "one viewer window";
    EXPECT_EQ(window->Browser().source(), topic);

    EXPECT_TRUE(WinHelp(nullptr, "varnolt.hlp", HelpCommand::Quit));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::HelpWindow::Instance(false), nullptr);
}

} // namespace
