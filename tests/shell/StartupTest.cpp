/*
 * Starts the program in several ways and checks what the user meets first: the document, the
 * frame's place and show state, the message when a window cannot be made, and what is left on
 * disk. Most checks run on the fixture's program after Start; the failing starts use a program
 * object of their own, because Run must return its exit code. Message boxes are recorded by the
 * fixture and read back from there.
 */
#include "tests/shell/AppFixture.h"

#include "shell/FrameGeometry.h"
#include "shell/StartupProbe.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>

TEST_F(AppTest, StartsWithOneEmptyNewDocument)
{
    Start();
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetWindowTitle(), "1 - Document");
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "");
    EXPECT_FALSE(Editor(Documents()[0]).IsModified());
    EXPECT_EQ(Frame().windowTitle(), "Varnolt");
    EXPECT_EQ(Frame().frameGeometry(), InitialFrameRect(QGuiApplication::primaryScreen()->geometry()))
        << "the whole window, its frame included";
    EXPECT_TRUE(app->Ctl3dEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppTest, OnlyMinimisedWithoutActivationOrHiddenKeepTheirShowState)
{
    // A request for a maximised or a plain minimised window ends as a normal one.
    // SW_SHOWMINNOACTIVE stays minimised and SW_HIDE stays hidden, so the check of the frame's
    // place is left out for those two.
    struct Case {
        int requested;
        bool visible;
        bool minimized;
    } cases[] = {
        {TApplication::SW_SHOWMAXIMIZED, true, false}, {TApplication::SW_SHOWMINIMIZED, true, false},
        {TApplication::SW_SHOWNORMAL, true, false},    {TApplication::SW_SHOWMINNOACTIVE, true, true},
        {TApplication::SW_HIDE, false, false},
    };
    for (const Case &c : cases) {
        Start(c.requested);
        EXPECT_EQ(Frame().isVisible(), c.visible) << c.requested;
        EXPECT_EQ(Frame().isMinimized(), c.minimized) << c.requested;
        EXPECT_FALSE(Frame().isMaximized()) << c.requested;
        if (c.visible && !c.minimized) {
            EXPECT_EQ(Frame().frameGeometry(), InitialFrameRect(QGuiApplication::primaryScreen()->geometry()))
                << c.requested << ": at the normal size, centred";
        }
        // Ends this case's program before the next pass starts another with a different show
        // state.
        app.reset();
    }
}

TEST_F(AppTest, AStartThatCannotMakeItsWindowsEndsWithExitCodeOne)
{
    using shell::StartupAllocation;
    struct Case {
        StartupAllocation allocation;
        const char *text;
    } cases[] = {
        {StartupAllocation::MDIClient,
         "Could not allocate memory for new MDIClient.\r\nYou may be running low on system resources.\r\n"
         "Try closing some applications, and then try again.\r\nProgram will now exit."},
        {StartupAllocation::Frame,
         "Could not allocate memory for new frame.\r\nYou may be running low on system resources.\r\n"
         "Try closing some applications, and then try again.\r\nProgram will now exit."},
        {StartupAllocation::Toolbar,
         "Could not allocate memory for toolbar.\r\nYou may be running low on system resources.\r\n"
         "Try closing some applications, and then try again.\r\nProgram will now exit."},
    };
    for (const Case &c : cases) {
        // The records outlast a pass, so without this the count of two below would fail from the
        // second case on.
        boxes.clear();
        // Made before the program object, so the chosen allocation already fails while that object
        // is built and run. It also outlives the object, since locals are destroyed in reverse
        // order.
        shell::testhook::FailingStartupAllocation failing(c.allocation);
        TestApp failed;
        EXPECT_EQ(failed.Run(), 1);
        EXPECT_EQ(failed.GetMainWindow(), nullptr);
        // The beep and the message are recorded as separate entries, the beep first. The message
        // has no owner because no main window exists at that point.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].beep, platform::Beep::Exclamation);
        EXPECT_EQ(boxes.shown[1].text, c.text);
        EXPECT_EQ(boxes.shown[1].caption, "Varnolt Memory Allocation Error Notice");
        EXPECT_EQ(boxes.shown[1].icon, platform::Icon::Exclamation);
        EXPECT_EQ(boxes.shown[1].owner, nullptr);
    }
}

TEST_F(AppTest, QtsFileDialogStoresNothingForTheNextRun)
{
    // Where Qt keeps a user's settings unless told otherwise.
    const std::filesystem::path qtConfig = dir / "qt-config";
    // QSettings applies a new path to objects created afterwards, so this has to come before the
    // program starts and the dialog is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(qtConfig.string()));
    std::filesystem::create_directory(dir / "visited");
    Start();
    {
        QFileDialog dialog(&Frame());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        Settle();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QString::fromStdString((dir / "visited").string()));
        QTest::keyClick(name, Qt::Key_Return); // goes into the folder
        Settle();
        // Proves that the dialog really changed folder. Without a visited folder there might be
        // nothing to store, and the check on the file would prove little.
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), (dir / "visited").string());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    // QFileDialog saves its settings as it is destroyed, so the check stands after the block that
    // holds the dialog.
    EXPECT_FALSE(std::filesystem::exists(qtConfig / "QtProject.conf"));
}
