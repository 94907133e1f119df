#include "tests/shell/AppFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest/QTest>

namespace {

// A second copy of the program, started while the test's copy runs.
class SecondCopy {
public:
    explicit SecondCopy(const std::filesystem::path &dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((dir / "run").string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "config").string()));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VARNOLT_PROGRAM), {});
        EXPECT_TRUE(process.waitForStarted());
    }
    ~SecondCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Runs the test's own event loop meanwhile: the first copy answers the
    // second one's search from it.
    bool Finished() { return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000); }

    QProcess process;
};

TEST_F(AppTest, ASecondCopyBringsTheFirstForwardAndEnds)
{
    Start();
    Frame().showMinimized();
    Settle();
    ASSERT_EQ(Frame().windowTitle(), "Varnolt");

    SecondCopy second(dir.path());
    ASSERT_TRUE(second.Finished());
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_FALSE(Frame().isMinimized()) << "the first copy is shown at its normal size";
    EXPECT_EQ(Documents().size(), 1u) << "the first copy's documents are untouched";
}

TEST_F(AppTest, WhileADocumentIsMaximisedASecondCopyRunsNormally)
{
    Start();
    Client().GetActiveMDIChild()->showMaximized();
    Settle();
    ASSERT_NE(Frame().windowTitle(), "Varnolt");

    SecondCopy second(dir.path());
    const std::filesystem::path socket =
        dir / "run" / ("varnolt-" + std::to_string(second.process.processId()) + ".sock");
    // Once it answers searches itself, it has made its frame and goes on running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, 20000));
    EXPECT_EQ(second.process.state(), QProcess::Running);
}

} // namespace
