#include "platform/FindWindow.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A copy of the peer program showing a window titled `title`.
class PeerWindow {
public:
    explicit PeerWindow(const QString &title, bool minimized = false,
                        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QStringList arguments{title};
        if (minimized)
            arguments << QStringLiteral("--minimized");
        process_.setProcessEnvironment(environment);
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

// Sets a variable of this process for one test.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::string &value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char *name_;
    std::optional<std::string> old_;
};

// A runtime folder that others may write to is not where copies meet: a
// socket planted there by another user would be taken for the running copy
// and handed the names of the files opened. Both copies meet in their own
// closed folder instead.
TEST(FindWindow, ARuntimeFolderOpenToOthersIsNotSearched)
{
    QTemporaryDir shared;
    QTemporaryDir peerTemp;
    ASSERT_TRUE(shared.isValid() && peerTemp.isValid());
    ASSERT_EQ(::chmod(shared.path().toLocal8Bit().constData(), 0777), 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.path());
    environment.insert(QStringLiteral("TMPDIR"), peerTemp.path());
    PeerWindow planted(QStringLiteral("Planted Varnolt"), false, environment);

    const ScopedVariable runtime("XDG_RUNTIME_DIR", shared.path().toStdString());
    EXPECT_EQ(platform::FindWindow("Planted Varnolt"), nullptr);
}

} // namespace
