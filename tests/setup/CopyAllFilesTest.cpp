/*
 * Checks how copyAllFiles works through run.files: in order, stopping at the first file that does
 * not finish, and drawing a closing 100 just when the list is done. It returns 0 for a complete
 * copy and 1 for a stopped one. Most tests use the fixture's fake dialog, which records the drawn
 * percentages and can act between blocks. The last one uses the real dialog and compares pixels on
 * the screen.
 */
#include "setup/CopyAllFiles.h"

#include "setup/InstallFilesDialog.h"
#include "tests/setup/CopyFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

using namespace copyfixture;
using platform::Answer;
using setup::copyAllFiles;
using setup::CopyRule;
using testsupport::readBytes;

namespace {

class CopyAllFiles : public CopyFixture { };

} // namespace

TEST_F(CopyAllFiles, SkippedFilesDoNotMoveTheBarWhichEndsAt100)
{
    // Each file of 1000 bytes is a quarter of 4000, so the bar goes to 25 and 50 and then to the
    // closing 100. The 5000 bytes of the kept file count neither here nor in bytesCopied.
    run.settings.spaceRequired = 4000;
    onDisk("FIRST.DAT", std::string(1000, '1'));
    onDisk("KEPT.DAT", std::string(5000, 'k'));
    alreadyInstalled("KEPT.DAT", "installed");
    onDisk("LAST.DAT", std::string(1000, '3'));
    run.files = {entry("FIRST.DAT"), entry("KEPT.DAT", CopyRule::Never), entry("LAST.DAT")};

    EXPECT_EQ(copyAllFiles(run, dialog), 0);
    EXPECT_EQ(dialog.drawn, (std::vector<int>{25, 50, 100}));
    EXPECT_EQ(run.progressPercent, 100);
    EXPECT_EQ(run.bytesCopied, 2000u);
    EXPECT_EQ(readBytes(installed("KEPT.DAT")), "installed");
    EXPECT_EQ(readBytes(installed("LAST.DAT")), std::string(1000, '3'));
}

TEST_F(CopyAllFiles, PercentagesBeyond100AndWithNothingRequired)
{
    onDisk("BIG.DAT", std::string(3000, 'b'));
    run.files = {entry("BIG.DAT")};
    // The 3000 bytes go in blocks of 2048 and 952. With 1000 required that is 204 and then 300
    // percent, which is drawn uncapped; with 0 required each block shows 100 instead of dividing
    // by zero.
    const struct {
        std::uint32_t spaceRequired;
        std::vector<int> drawn;
    } cases[] = {
        {1000, {204, 300, 100}},
        {0, {100, 100, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spaceRequired);
        run.settings.spaceRequired = c.spaceRequired;
        // The count runs on from file to file, so each case has to start it again.
        run.bytesCopied = 0;
        dialog.drawn.clear();
        EXPECT_EQ(copyAllFiles(run, dialog), 0);
        EXPECT_EQ(dialog.drawn, c.drawn);
    }
}

TEST_F(CopyAllFiles, StopsAtTheFirstFileThatDoesNotFinish)
{
    onDisk("FIRST.DAT", "first");
    onDisk("THIRD.DAT", "third");
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end. The literal is split so that the letters A and a, being hex digits, are not read as
    // part of the escapes before them.
    root.write("disk/CUT.DA_", std::string("SZDD\x88\xF0\x27\x33"
                                           "AT\x10\0\0\0\xFF"
                                           "abc",
                                           18));
    // SECOND.DAT is not on the disk, so the disk prompt appears and gets the fixture's standard
    // answer, Cancel. CUT.DA_ is found but fails while it is read.
    const struct {
        const char *name;
        setup::FileEntry second;
    } cases[] = {
        {"Cancel at the disk prompt", entry("SECOND.DAT")},
        {"read failure", entry("CUT.DA_")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.drawn.clear();
        run.files = {entry("FIRST.DAT"), c.second, entry("THIRD.DAT")};
        // Both causes give 1 here, though copyOneFile tells them apart as 1 and 2.
        EXPECT_EQ(copyAllFiles(run, dialog), 1);
        EXPECT_EQ(readBytes(installed("FIRST.DAT")), "first");
        EXPECT_FALSE(std::filesystem::exists(installed("THIRD.DAT")));
        EXPECT_NE(dialog.drawn.back(), 100);
    }
}

TEST_F(CopyAllFiles, CancelConfirmedDuringTheCopyStopsIt)
{
    onDisk("FIRST.DAT", std::string(5000, 'f'));
    onDisk("SECOND.DAT", "second");
    run.files = {entry("FIRST.DAT"), entry("SECOND.DAT")};
    // Set while the first block's message is handled, so the copy ends with 2048 of the 5000 bytes
    // written.
    dialog.onDispatch = [&] { run.cancelRequested = true; };
    EXPECT_EQ(copyAllFiles(run, dialog), 1);
    EXPECT_EQ(readBytes(installed("FIRST.DAT")), std::string(2048, 'f'));
    EXPECT_FALSE(std::filesystem::exists(installed("SECOND.DAT")));
}

// The copy dialog's texts name the file being copied, and not only as
// texts: a box asked about a file finds them painted on the screen with that
// file's name, however fast the files before it went.
TEST_F(CopyAllFiles, TheDialogsTextsFollowTheFilesOnTheScreen)
{
    for (const char *name : {"A.DAT", "B.DAT", "C.DAT", "ASKED.DAT", "LAST.DAT"})
        onDisk(name, name);
    alreadyInstalled("ASKED.DAT", "old");
    // Just ASKED.DAT exists already and has the rule that asks, so the one box appears after three
    // files have gone by.
    run.files = {entry("A.DAT"), entry("B.DAT"), entry("C.DAT"), entry("ASKED.DAT", CopyRule::Prompt),
                 entry("LAST.DAT")};
    for (setup::FileEntry &file : run.files)
        file.description = "About " + file.sourceName;
    QWidget background;
    background.setGeometry(0, 0, 800, 600);
    background.show();
    setup::InstallFilesDialog copyDialog(run, &background);

    std::vector<std::string> texts;
    bool painted = true;
    recorder.answer = [&](const platform::testhook::Shown &) {
        // What the box's own event loop paints before anyone reads it.
        QCoreApplication::processEvents();
        // The screen shows what was really painted, while grab below renders the label afresh. A
        // text that was set but not yet painted makes the two differ. Both are brought to one
        // format so that the comparison is about pixels.
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(copyDialog.dialog()->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        for (int id : {setup::copyDescriptionText, setup::copySourceText, setup::copyDestinationText}) {
            // Collected while the box is open. Exactly three texts at the end also prove that it
            // was asked once.
            texts.push_back(copyDialog.dialog()->itemText(id));
            QWidget *label = copyDialog.dialog()->control(id);
            const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            painted = painted && screen.copy(label->geometry()) == drawn;
        }
        return Answer::Yes;
    };
    EXPECT_EQ(copyAllFiles(run, copyDialog), 0);

    EXPECT_EQ(texts, (std::vector<std::string>{"About ASKED.DAT", disk("ASKED.DAT").string(),
                                               installed("ASKED.DAT").string()}));
    EXPECT_TRUE(painted);
    EXPECT_EQ(readBytes(installed("ASKED.DAT")), "ASKED.DAT");
    // After the question the texts went on to the last file.
    EXPECT_EQ(copyDialog.dialog()->itemText(setup::copySourceText), disk("LAST.DAT").string());
}
