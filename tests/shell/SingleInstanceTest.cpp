/*
 * Runs the built program as a separate process beside the copy inside the test, and checks which
 * of the two goes on. With the frame under its plain title, the second process hands over its file
 * names and ends; while a document is maximised, it stays and runs by itself. Both processes must
 * share one runtime folder, and the test has to keep its event loop turning while it waits, or the
 * first copy could not answer. One test starts no second process and gives the file names to the
 * first copy directly.
 */
#include "tests/shell/AppFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest/QTest>

namespace {

// A second copy of the program, started while the test's copy runs.
class SecondCopy {
public:
    // The offscreen platform lets the copy run without a display. Its working folder is the test's
    // folder, which is what makes bare names such as first.att resolve there.
    explicit SecondCopy(const std::filesystem::path &dir, const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((dir / "run").string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "config").string()));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QString::fromStdString(dir.string()));
        process.start(QStringLiteral(VARNOLT_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted());
    }
    // The last test leaves its copy running on purpose, so it is ended here. The wait lets the
    // process finish before its QProcess object is destroyed.
    ~SecondCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Runs the test's own event loop meanwhile: the first copy answers the
    // second one's search from it.
    bool Finished()
    {
        // Gives false if the copy still runs after 20 seconds, so a hanging copy fails the test
        // instead of blocking it.
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    }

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

TEST_F(AppTest, ASecondCopyHandsItsFilesToTheFirstWhichOpensAndTranslatesThem)
{
    Start();
    dir.write("first.att", "a=1");
    dir.write("large.att", std::string(30001, 'x'));
    const std::string third = dir.write("third.att", "c=x%2Cy").string();
    Frame().showMinimized();
    Settle();

    // Names relative to the second copy's folder, Qt's options among them.
    SecondCopy second(dir.path(),
                      {QStringLiteral("first.att"), QStringLiteral("-geometry"), QStringLiteral("300x200+0+0"),
                       QStringLiteral("large.att"), QStringLiteral("gone.att"), QString::fromStdString(third)});
    ASSERT_TRUE(second.Finished());
    EXPECT_EQ(second.process.exitCode(), 0);
    // The second copy may end before the first has opened everything, so the result is waited for.
    // Three documents are the one from the start plus first.att and third.att; the two boxes are
    // for large.att and gone.att. The option and its value add neither a document nor a box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Documents().size() == 3 && boxes.boxes().size() == 2; }, 10000))
        << Documents().size() << " documents";
    EXPECT_EQ(Documents()[0]->GetWindowTitle(), "1 - Document");
    EXPECT_EQ(Documents()[1]->GetWindowTitle(), (dir / "first.att").string());
    EXPECT_EQ(Editor(Documents()[1]).GetText(), "a\r\n\r\n1\r\n\r\n");
    EXPECT_EQ(Documents()[2]->GetWindowTitle(), third);
    EXPECT_EQ(Editor(Documents()[2]).GetText(), "c\r\n\r\nx,y\r\n\r\n");
    EXPECT_EQ(Client().GetActiveMDIChild(), Documents()[2]);
    const auto shown = boxes.boxes();
    EXPECT_EQ(shown[0].caption, "Varnolt - File Too Large");
    EXPECT_EQ(shown[1].caption, "Varnolt - File Access Error");
    EXPECT_FALSE(Frame().isMinimized()) << "the first copy came forward";
}

TEST_F(AppTest, FilesNamedAtStartOpenAfterTheFirstDocumentAsDroppedFilesDo)
{
    // The plus sign becomes a space and %2C a comma within the value, so the escaped comma does
    // not split "Dover, Kent".
    const std::string form = dir.write("form.att", "name=Ann+Smith&city=Dover%2C+Kent").string();
    const std::string large = dir.write("large.att", std::string(30001, 'x')).string();
    Start(TApplication::SW_SHOWNORMAL, {form, large});
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[0]->GetWindowTitle(), "1 - Document");
    EXPECT_EQ(Documents()[1]->GetWindowTitle(), form);
    EXPECT_EQ(Editor(Documents()[1]).GetText(), "name\r\n\r\nAnn Smith\r\n\r\ncity\r\n\r\nDover, Kent\r\n\r\n");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Varnolt - File Too Large");
}

TEST_F(AppTest, WhileADocumentIsMaximisedASecondCopyRunsNormally)
{
    Start();
    Client().GetActiveMDIChild()->showMaximized();
    Settle();
    // The first test requires the plain title before it starts its second copy. Here the maximised
    // document has changed that title, and the second copy is expected to stay.
    ASSERT_NE(Frame().windowTitle(), "Varnolt");

    SecondCopy second(dir.path());
    // The socket's name holds the second copy's process id, so the test's own copy cannot satisfy
    // the wait. The id is valid because the constructor has waited for the process to start.
    const std::filesystem::path socket =
        dir / "run" / ("varnolt-" + std::to_string(second.process.processId()) + ".sock");
    // Once it answers searches itself, it has made its frame and goes on running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, 20000));
    EXPECT_EQ(second.process.state(), QProcess::Running);
}

} // namespace
