#include "platform/FindWindow.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A copy of the peer program showing a window titled `title`.
class PeerWindow {
public:
    explicit PeerWindow(const QString &title, bool minimized = false)
    {
        QStringList arguments{title};
        if (minimized)
            arguments << QStringLiteral("--minimized");
        process_.start(QStringLiteral(FIND_WINDOW_PEER), arguments);
        EXPECT_TRUE(WaitFor("ready"));
    }
    ~PeerWindow()
    {
        process_.kill();
        process_.waitForFinished();
    }

    bool WaitFor(const QByteArray &line)
    {
        while (process_.waitForReadyRead(10000))
            while (process_.canReadLine())
                if (process_.readLine().trimmed() == line)
                    return true;
        return false;
    }

private:
    QProcess process_;
};

TEST(FindWindow, OnlyTheExactTitleIsFound)
{
    PeerWindow peer(QStringLiteral("Varnolt"));
    EXPECT_NE(platform::FindWindow("Varnolt"), nullptr);
    for (const char *other : {"varnolt", "Varnolt ", "Varnolt - [1 - Document]", "Varn"})
        EXPECT_EQ(platform::FindWindow(other), nullptr) << other;
}

TEST(FindWindow, AMinimisedWindowIsShownNormally)
{
    PeerWindow peer(QStringLiteral("Minimised Varnolt"), true);
    auto window = platform::FindWindow("Minimised Varnolt");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsIconic());
    window->ShowNormal();
    EXPECT_TRUE(peer.WaitFor("normal"));
    EXPECT_FALSE(window->IsIconic());
}

} // namespace
