/*
 * Checks copyOneFile, which brings one file from the disk folder to its destination and returns 0
 * when it was copied or rightly left alone, 1 after Cancel, and 2 after a failure shown in a box.
 * The recorder supplies the answers to boxes and lists beeps and boxes in the order shown; the
 * fake dialog records texts and percentages and lets a test act between blocks. Many tests run a
 * table of cases on one fixture, so each round has to reset what the last one left: the recorder,
 * the byte count, installed files or paths.
 */
#include "setup/CopyOneFile.h"

#include "platform/Directories.h"
#include "tests/platform/LZExpandFixtures.h"
#include "tests/setup/CopyFixture.h"
#include "tests/setup/FileVersionFixtures.h"
#include "tests/support/FifoGuard.h"

#include <filesystem>

using namespace copyfixture;
using platform::Answer;
using platform::Beep;
using platform::Buttons;
using platform::Icon;
using platform::testhook::Shown;
using setup::copyOneFile;
using setup::CopyRule;
using testsupport::readBytes;

namespace {

class CopyOneFile : public CopyFixture {
protected:
    // The dialog's failure box after a stop beep, the last things shown.
    void expectFailureBox(const std::string &caption)
    {
        // Without two entries the index below would wrap around. A failed assertion here leaves
        // just this helper; the calling test goes on.
        ASSERT_GE(recorder.shown.size(), 2u);
        const Shown &beep = recorder.shown[recorder.shown.size() - 2];
        const Shown &box = recorder.shown.back();
        EXPECT_EQ(beep.kind, Shown::Kind::Beep);
        EXPECT_EQ(beep.beep, Beep::Stop);
        EXPECT_EQ(box.kind, Shown::Kind::Box);
        EXPECT_EQ(box.text, "Error writing file, you may need to run Setup again for a proper installation");
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.icon, Icon::Stop);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        // The box belongs to the copy dialog's window, not to the screen at large.
        EXPECT_EQ(box.owner, &dialog.widget);
    }
};

} // namespace

TEST_F(CopyOneFile, MissingDestinationIsCopiedWhateverTheRule)
{
    onDisk("VARNOLT.HLP", "help text", june1996);
    // The last rule is made from a bare letter. With no file in place none of the rules may
    // matter, not even Never or Prompt.
    for (CopyRule rule : {CopyRule::None, CopyRule::Yes, CopyRule::ByDate, CopyRule::Never, CopyRule::Prompt,
                          CopyRule::ByVersion, static_cast<CopyRule>('X')}) {
        SCOPED_TRACE(static_cast<char>(rule));
        // Without this the second round would find the file of the first, and the rule would come
        // into play.
        std::filesystem::remove(installed("VARNOLT.HLP"));
        EXPECT_EQ(copyOneFile(run, dialog, entry("VARNOLT.HLP", rule)), 0);
        EXPECT_EQ(readBytes(installed("VARNOLT.HLP")), "help text");
        // The copy carries the date of its source, not the time of copying.
        EXPECT_EQ(platform::GetFileDosDateTime(installed("VARNOLT.HLP")), june1996);
    }
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(CopyOneFile, ExistingDestinationByRule)
{
    // By date, the source wins unless it is older, so equal stamps overwrite. The date is compared
    // before the time: June 1996 at 9:00 beats March 1995 at 11:00. Both No and Never leave the
    // file as it was, and still count as success.
    const struct {
        const char *name;
        CopyRule rule;
        platform::DosDateTime source, installed;
        Answer answer; // to the overwrite question
        bool overwritten;
    } cases[] = {
        {"D, equal date and time", CopyRule::ByDate, march1995, march1995, Answer::Cancel, true},
        {"D, older date", CopyRule::ByDate, march1995Later, june1996, Answer::Cancel, false},
        {"D, same date, earlier time", CopyRule::ByDate, march1995, march1995Later, Answer::Cancel, false},
        {"D, same date, later time", CopyRule::ByDate, march1995Later, march1995, Answer::Cancel, true},
        {"D, newer date, earlier time", CopyRule::ByDate, june1996, march1995Later, Answer::Cancel, true},
        {"N", CopyRule::Never, june1996, march1995, Answer::Cancel, false},
        {"P answered Yes", CopyRule::Prompt, march1995, june1996, Answer::Yes, true},
        {"P answered No", CopyRule::Prompt, june1996, march1995, Answer::No, false},
        {"Y", CopyRule::Yes, march1995, june1996, Answer::Cancel, true},
        {"no rule", CopyRule::None, march1995, june1996, Answer::Cancel, true},
        {"another letter", static_cast<CopyRule>('Q'), march1995, june1996, Answer::Cancel, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        onDisk("DATA.DAT", "new data", c.source);
        alreadyInstalled("DATA.DAT", "old", c.installed);
        recorder.clear();
        // The cases that should ask nothing answer Cancel, so an unexpected question does not pass
        // for consent. The number of boxes is checked as well.
        recorder.answer = [&c](const Shown &) { return c.answer; };
        EXPECT_EQ(copyOneFile(run, dialog, entry("DATA.DAT", c.rule)), 0);
        EXPECT_EQ(readBytes(installed("DATA.DAT")), c.overwritten ? "new data" : "old");
        // A file that is kept also keeps its own date.
        EXPECT_EQ(platform::GetFileDosDateTime(installed("DATA.DAT")), c.overwritten ? c.source : c.installed);
        EXPECT_EQ(boxes().size(), c.rule == CopyRule::Prompt ? 1u : 0u);
    }
}

TEST_F(CopyOneFile, PromptNamesTheInstalledFile)
{
    onDisk("DATA.DAT", "new");
    alreadyInstalled("DATA.DAT", "old");
    // One answer for the one box expected; No keeps the old file and still gives 0.
    recorder.answers = {Answer::No};
    setup::FileEntry file = entry("DATA.DAT", CopyRule::Prompt);
    file.description = "Sample data";
    ASSERT_EQ(copyOneFile(run, dialog, file), 0);

    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[0].kind, Shown::Kind::Beep);
    EXPECT_EQ(recorder.shown[0].beep, Beep::Question);
    const Shown &box = recorder.shown[1];
    EXPECT_EQ(box.text,
              installed("DATA.DAT").string() + ", \"Sample data\" already exists.\nDo you wish to overwrite it?");
    EXPECT_EQ(box.caption, "File Already Exists");
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.owner, &dialog.widget);
}

TEST_F(CopyOneFile, VersionRuleComparesTheTextsCharacterByCharacter)
{
    // The texts are compared as characters, not numbers: in "1.10" and "1.9" the third characters
    // decide, and '1' sorts before '9', so 1.10 counts as lower. A missing version acts like a
    // text below the others, and equal texts overwrite.
    const struct {
        const char *name;
        const char *installedVersion; // null: no version block
        const char *newVersion;
        bool overwritten;
    } cases[] = {
        {"equal", "1.0", "1.0", true},
        {"higher", "1.9", "2.0", true},
        {"lower", "2.1", "2.0", false},
        {"two digits sort before a larger first digit", "1.9", "1.10", false},
        {"neither has one", nullptr, nullptr, true},
        {"only the installed file has one", "1.0", nullptr, false},
        {"only the new file has one", nullptr, "1.0", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a version the new file is 5000 bytes, more than two blocks of 2048, so a copy
        // that starts late or ends early would show.
        const std::string newFile = c.newVersion ? versionfixtures::Program(c.newVersion) : std::string(5000, 'n');
        const std::string oldFile = c.installedVersion ? versionfixtures::Program(c.installedVersion) : "old";
        // The new file is dated later in each case, so a file that is kept shows that the date has
        // no say under this rule.
        onDisk("VARNOLT.EXE", newFile, june1996);
        alreadyInstalled("VARNOLT.EXE", oldFile, march1995);
        EXPECT_EQ(copyOneFile(run, dialog, entry("VARNOLT.EXE", CopyRule::ByVersion)), 0);
        // The whole file, though the comparison read the source once already.
        EXPECT_EQ(readBytes(installed("VARNOLT.EXE")), c.overwritten ? newFile : oldFile);
        // Nothing of this name may stay behind in the Windows directory once the versions are
        // compared.
        EXPECT_FALSE(std::filesystem::exists(windows / "DRIMSEND.!!!"));
    }
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(CopyOneFile, VersionRuleReadsACompressedSourceExpanded)
{
    const std::string program = versionfixtures::Program("2.0");
    lzfixtures::CompressedFile(disk("VARNOLT.EXE"), program);
    // The fixture adds an underscore to the full name. The usual form replaces the last letter
    // instead, and the letter lost is recorded in the header, here E, from which the copy rebuilds
    // VARNOLT.EXE.
    std::filesystem::rename(disk("VARNOLT.EXE_"), disk("VARNOLT.EX_"));
    lzfixtures::Patch(disk("VARNOLT.EX_"), lzfixtures::recordedCharacterOffset, 'E');

    alreadyInstalled("VARNOLT.EXE", versionfixtures::Program("3.0"));
    EXPECT_EQ(copyOneFile(run, dialog, entry("VARNOLT.EX_", CopyRule::ByVersion)), 0);
    EXPECT_EQ(readBytes(installed("VARNOLT.EXE")), versionfixtures::Program("3.0"));

    // This is the case that needs the expanded data. Read as it lies on the disk, the source would
    // show no version, and a file with one would be kept.
    alreadyInstalled("VARNOLT.EXE", versionfixtures::Program("1.0"));
    EXPECT_EQ(copyOneFile(run, dialog, entry("VARNOLT.EX_", CopyRule::ByVersion)), 0);
    EXPECT_EQ(readBytes(installed("VARNOLT.EXE")), program);
    EXPECT_FALSE(std::filesystem::exists(windows / "DRIMSEND.!!!"));
}

// A version that cannot be read because the scratch copy failed is no
// older version: the installed 1.0 must not silently win over 2.0.
TEST_F(CopyOneFile, VersionThatCannotBeReadIsAFailure)
{
    // Version 2.0 over 1.0 would be copied if it could be read, so an untouched old file can come
    // just from the failure.
    const std::string newFile = versionfixtures::Program("2.0");
    const std::string oldFile = versionfixtures::Program("1.0");
    const auto windowsDirectory = run.paths.windowsDirectory;
    const struct {
        const char *name;
        // Breaks the place for the scratch copy in one way, after the common setting up of the
        // round.
        std::function<void()> spoil;
        const char *caption;
    } cases[] = {
        {"scratch folder cannot be made",
         [&] {
             root.write("not-a-folder", "x");
             run.paths.windowsDirectory = (root / "not-a-folder").string();
         },
         "Setup Error -2"},
        {"Windows directory missing", [&] { run.paths.windowsDirectory = (root / "gone").string(); }, "Setup Error -2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        // Put back first, since the case before has pointed it elsewhere.
        run.paths.windowsDirectory = windowsDirectory;
        c.spoil();
        onDisk("VARNOLT.EXE", newFile, june1996);
        alreadyInstalled("VARNOLT.EXE", oldFile, march1995);
        EXPECT_EQ(copyOneFile(run, dialog, entry("VARNOLT.EXE", CopyRule::ByVersion)), 2);
        expectFailureBox(c.caption);
        EXPECT_EQ(readBytes(installed("VARNOLT.EXE")), oldFile);
    }
}

TEST_F(CopyOneFile, CompressedSourceInstallsUnderItsExpandedName)
{
    const std::string program = lzfixtures::MixedBytes(7000, 11);
    lzfixtures::CompressedFile(disk("VARNOLT.EXE"), program);
    std::filesystem::rename(disk("VARNOLT.EXE_"), disk("VARNOLT.EX_"));
    lzfixtures::Patch(disk("VARNOLT.EX_"), lzfixtures::recordedCharacterOffset, 'E');
    // This one keeps the added underscore and gets no letter patched in, so its expanded name is
    // the source name without the underscore.
    lzfixtures::CompressedFile(disk("FORMS.DAT"), "name=value&other=value\r\n");
    // Whether a file is compressed is told by its contents. A plain one is copied as it is and
    // keeps its underscore.
    onDisk("NOTES.TX_", "plain, though its name looks compressed");

    setup::FileEntry file = entry("VARNOLT.EX_");
    file.description = "Varnolt program";
    ASSERT_EQ(copyOneFile(run, dialog, file), 0);
    EXPECT_EQ(readBytes(installed("VARNOLT.EXE")), program);
    EXPECT_FALSE(std::filesystem::exists(installed("VARNOLT.EX_")));
    EXPECT_EQ(dialog.texts[setup::copyDescriptionText], "Varnolt program");
    // The dialog names the source as it is called on the disk, but the destination by its expanded
    // name.
    EXPECT_EQ(dialog.texts[setup::copySourceText], disk("VARNOLT.EX_").string());
    EXPECT_EQ(dialog.texts[setup::copyDestinationText], installed("VARNOLT.EXE").string());

    ASSERT_EQ(copyOneFile(run, dialog, entry("FORMS.DAT_")), 0);
    EXPECT_EQ(readBytes(installed("FORMS.DAT")), "name=value&other=value\r\n");

    ASSERT_EQ(copyOneFile(run, dialog, entry("NOTES.TX_")), 0);
    EXPECT_EQ(readBytes(installed("NOTES.TX_")), "plain, though its name looks compressed");

    // The recorded letter takes the case of the name; a name without a dot
    // stays as it is.
    lzfixtures::CompressedFile(disk("readme.txt"), "read me first, then the rest");
    std::filesystem::rename(disk("readme.txt_"), disk("readme.tx_"));
    lzfixtures::Patch(disk("readme.tx_"), lzfixtures::recordedCharacterOffset, 'T');
    ASSERT_EQ(copyOneFile(run, dialog, entry("readme.tx_")), 0);
    EXPECT_EQ(readBytes(installed("readme.txt")), "read me first, then the rest");
    lzfixtures::CompressedFile(disk("VARNOLT"), program);
    // Gives the compressed data the plain name again, so source and installed file are both called
    // VARNOLT.
    std::filesystem::rename(disk("VARNOLT_"), disk("VARNOLT"));
    ASSERT_EQ(copyOneFile(run, dialog, entry("VARNOLT")), 0);
    EXPECT_EQ(readBytes(installed("VARNOLT")), program);
    EXPECT_TRUE(recorder.shown.empty());
}

// Every other expander writes all the data whatever the recorded length;
// so does the copy, and a length that disagrees is then a read failure.
TEST_F(CopyOneFile, ARecordedLengthThatDisagreesWritesAllTheDataAndFails)
{
    // 5000 bytes end in a short block of 904, while 2 * 2048 end on a block boundary, where the
    // end is noticed in another way. None of the recorded lengths is the true one: 0, 100 and
    // 5001.
    const struct {
        const char *name;
        std::size_t size;
        std::uint32_t length;
    } cases[] = {
        {"zero, last block short", 5000, 0},
        {"zero, whole blocks", 2 * 2048, 0},
        {"shorter", 5000, 100},
        {"longer", 5000, 5001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = lzfixtures::MixedBytes(c.size, 16);
        const auto compressed = lzfixtures::CompressedFile(disk("FORM.DAT"), bytes);
        // Writes the length into bytes 10 to 13 of the header, lowest byte first: 5001 is 0x1389
        // and becomes 89 13 00 00.
        for (int i = 0; i < 4; ++i)
            lzfixtures::Patch(compressed, 10 + std::size_t(i), static_cast<char>(c.length >> (8 * i)));
        ASSERT_EQ(lzfixtures::ExpandWithMsexpand(compressed), bytes);
        recorder.clear();
        run.bytesCopied = 0;
        EXPECT_EQ(copyOneFile(run, dialog, entry("FORM.DAT_")), 2);
        expectFailureBox("Setup Error -3");
        // The failure comes after the writing, so the installed file is complete although the
        // result is 2.
        EXPECT_EQ(readBytes(installed("FORM.DAT")), bytes);
        EXPECT_EQ(run.bytesCopied, c.size);
    }
}

TEST_F(CopyOneFile, ANamedPipeAsSourceIsUnreadableAndNeverWaitedOn)
{
    testsupport::MakeFifo(disk("PIPE.DAT"));
    // Opening a pipe without a writer would block. The guard has to be in place before the call,
    // so that a copy that waits is reported as a failed check.
    testsupport::FifoGuard guard(disk("PIPE.DAT"));
    EXPECT_EQ(copyOneFile(run, dialog, entry("PIPE.DAT", CopyRule::ByVersion)), 2);
    EXPECT_FALSE(guard.stopAndReportHang()) << "the copy waited for a writer";
    expectFailureBox("Setup Error -1");
    // The pipe is there under its name, so the disk prompt must not appear; the one box is the
    // failure.
    EXPECT_EQ(boxes().size(), 1u);
}

// A named pipe where the file is to be installed has no reader: the copy
// would wait for one, its dialog frozen, Cancel and all.
TEST_F(CopyOneFile, ANamedPipeAsDestinationIsRefusedAndNeverWaitedOn)
{
    onDisk("PIPE.DAT", "data");
    testsupport::MakeFifo(installed("PIPE.DAT"));
    // By version the installed file is also looked into before it is replaced, so this rule covers
    // reading the pipe as well as writing to it.
    for (CopyRule rule : {CopyRule::Yes, CopyRule::ByVersion}) {
        SCOPED_TRACE(static_cast<char>(rule));
        recorder.clear();
        // A guard of its own for each round, gone before the next one starts.
        testsupport::FifoGuard guard(installed("PIPE.DAT"));
        EXPECT_EQ(copyOneFile(run, dialog, entry("PIPE.DAT", rule)), 2);
        EXPECT_FALSE(guard.stopAndReportHang()) << "the copy waited on the pipe";
        expectFailureBox("Setup Error -2");
    }
}

TEST_F(CopyOneFile, DiskPromptRepeatsWhileTheFileIsMissing)
{
    int asked = 0;
    // Stands for the user changing disks: the first two answers leave the file missing, and it
    // appears while the third box is open. That makes three boxes, each after a beep, or six
    // entries.
    recorder.answer = [&](const Shown &) {
        if (++asked == 3)
            onDisk("DISK2.DAT", "from the second disk");
        return Answer::Ok;
    };
    setup::FileEntry file = entry("DISK2.DAT");
    file.disk = 2;
    ASSERT_EQ(copyOneFile(run, dialog, file), 0);
    EXPECT_EQ(readBytes(installed("DISK2.DAT")), "from the second disk");

    // Asked again, the prompt says the file is still missing and how to stop.
    const std::string first = "Please insert disk #2, or the disk containing DISK2.DAT";
    // The folder is shown without the slash that ends the run's source directory.
    const std::string again =
        first + "\n\nDISK2.DAT is still not in " + (root / "disk").string() + ". Choose Cancel to stop Setup.";
    ASSERT_EQ(recorder.shown.size(), 6u);
    // Beeps are at even places and their boxes right after them, hence the steps of two. Just the
    // first box has the short text.
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(recorder.shown[i].kind, Shown::Kind::Beep);
        EXPECT_EQ(recorder.shown[i].beep, Beep::Default);
        const Shown &box = recorder.shown[i + 1];
        EXPECT_EQ(box.text, i == 0 ? first : again);
        EXPECT_EQ(box.caption, "New Disk Needed");
        EXPECT_EQ(box.icon, Icon::Stop);
        EXPECT_EQ(box.buttons, Buttons::OkCancel);
        EXPECT_EQ(box.owner, &dialog.widget);
    }
}

TEST_F(CopyOneFile, CancelAtTheDiskPrompt)
{
    // Ok without the file brings the same question back, and Cancel then ends the copy with 1.
    recorder.answers = {Answer::Ok, Answer::Cancel};
    EXPECT_EQ(copyOneFile(run, dialog, entry("DISK3.DAT")), 1);
    EXPECT_EQ(boxes().size(), 2u);
    // The question comes before the dialog is told about the file and before anything is made in
    // the destination, so neither shows a trace.
    EXPECT_TRUE(dialog.texts.empty());
    EXPECT_TRUE(std::filesystem::is_empty(root / "installed"));
}

// No disk holds a file whose path the system can never find: nothing is
// asked, and the copy reports the failure.
TEST_F(CopyOneFile, APathThatCanNeverBeFoundIsNotPromptedFor)
{
    // The name has 304 characters, more than the 255 that common file systems take for one name.
    // Another disk could not help, so the single box is the failure.
    EXPECT_EQ(copyOneFile(run, dialog, entry(std::string(300, 'n') + ".DAT")), 2);
    ASSERT_EQ(boxes().size(), 1u);
    // Tests that the caption starts this way. The number after it is left open.
    EXPECT_EQ(boxes()[0].caption.rfind("Setup Error -", 0), 0u) << boxes()[0].caption;
}

TEST_F(CopyOneFile, BlocksOf2048BytesEachMoveTheBar)
{
    // One block is a quarter of the bar, and fractions are cut: 2047 bytes are 24.98 percent and
    // draw 24, and 5000 are 61.03 and draw 61. A short read ends the file. One of exactly 2048
    // bytes therefore needs a further read, which draws 25 again, and an empty file draws a single
    // 0.
    run.settings.spaceRequired = 4 * 2048;
    const struct {
        std::size_t size;
        std::vector<int> drawn;
    } cases[] = {
        {0, {0}},
        {1, {0}},
        {2047, {24}},
        {2048, {25, 25}}, // a last read of nothing ends the file
        {2 * 2048, {25, 50, 50}},
        {5000, {25, 50, 61}},
    };
    for (bool compressed : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.size << (compressed ? " compressed" : " plain"));
            const std::string bytes = lzfixtures::MixedBytes(c.size, 12);
            // mscompress spoils files under 16 bytes.
            if (compressed && c.size >= 16)
                lzfixtures::CompressedFile(disk("FILE.DAT"), bytes);
            else
                onDisk("FILE.DAT_", bytes);
            run.bytesCopied = 0;
            dialog.drawn.clear();
            ASSERT_EQ(copyOneFile(run, dialog, entry("FILE.DAT_")), 0);
            // Files under 16 bytes stay plain in the compressed round too, so they are installed
            // with the underscore.
            const std::string name = compressed && c.size >= 16 ? "FILE.DAT" : "FILE.DAT_";
            EXPECT_EQ(readBytes(installed(name)), bytes);
            EXPECT_EQ(dialog.drawn, c.drawn);
            EXPECT_EQ(run.bytesCopied, c.size);
            EXPECT_EQ(run.progressPercent, c.drawn.back());
            // The name is used again by the next case, which should not find an old file there.
            std::filesystem::remove(installed(name));
        }
    }
}

TEST_F(CopyOneFile, CancelThroughTheDialogBetweenBlocks)
{
    // Three whole blocks and 100 bytes, so a cancel in the second leaves plenty uncopied.
    const std::string bytes = lzfixtures::MixedBytes(3 * 2048 + 100, 13);
    onDisk("BIG.DAT", bytes, march1995);
    int dispatched = 0;
    dialog.onDispatch = [&] {
        if (++dispatched == 2)
            run.cancelRequested = true;
    };
    EXPECT_EQ(copyOneFile(run, dialog, entry("BIG.DAT")), 1);
    // The block being handled was already written, so exactly two blocks, or 4096 bytes, are left.
    EXPECT_EQ(readBytes(installed("BIG.DAT")), bytes.substr(0, 2 * 2048));
    // The source's date is given to a finished copy; a broken-off one does not get it. Since the
    // user chose to stop, no box follows either.
    EXPECT_NE(platform::GetFileDosDateTime(installed("BIG.DAT")), march1995);
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(CopyOneFile, ReadFailureShowsTheLibrarysCode)
{
    const std::string bytes = lzfixtures::MixedBytes(10000, 14);
    const auto compressed = lzfixtures::CompressedFile(disk("CUT.DAT"), bytes);
    const std::string whole = readBytes(compressed);
    std::filesystem::remove(compressed);
    // Half of a good compressed file: the header is whole and reading starts well, but the data
    // run out. Its name and recorded letter make it CUT.DAT when expanded.
    root.write("disk/CUT.DA_", whole.substr(0, whole.size() / 2));
    lzfixtures::Patch(disk("CUT.DA_"), lzfixtures::recordedCharacterOffset, 'T');
    // Has B where the readable compressed files have A, so it is refused on opening, before any
    // data are read.
    root.write("disk/ODD.DA_", std::string("SZDD\x88\xF0\x27\x33"
                                           "BT\x04\0\0\0abcd",
                                           18));
    std::filesystem::create_directory(disk("FOLDER.DAT"));

    const struct {
        const char *source;
        const char *installedAs;
        const char *caption;
    } cases[] = {
        {"CUT.DA_", "CUT.DAT", "Setup Error -3"},       // data end early
        {"ODD.DA_", "ODD.DA_", "Setup Error -1"},       // not opened: unknown mode
        {"FOLDER.DAT", "FOLDER.DAT", "Setup Error -1"}, // not opened: no file
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        recorder.clear();
        EXPECT_EQ(copyOneFile(run, dialog, entry(c.source)), 2);
        expectFailureBox(c.caption);
        EXPECT_EQ(boxes().size(), 1u);
    }
    // What was written before the failing read stays.
    const std::string partial = readBytes(installed("CUT.DAT"));
    // Some blocks must have come through before the end was noticed, or the comparison below would
    // hold for an empty file.
    EXPECT_FALSE(partial.empty());
    EXPECT_EQ(partial, bytes.substr(0, partial.size()));
}

TEST_F(CopyOneFile, DestinationThatCannotBeMadeOrWrittenIsReported)
{
    onDisk("FILE.DAT", "data");
    // Destination kinds from 3 on count through this list. Kind 3 is therefore MISSING, a folder
    // that was not made, and 4 is already past the end.
    run.directories = {{"MISSING"}};
    std::filesystem::create_directory(installed("FOLDER.DAT"));
    onDisk("FOLDER.DAT", "data");
    onDisk("FULL.DAT", "data");
    // This device can be opened, but each write to it fails for lack of space. The failure thus
    // comes from writing, with -4, and not from creating the file, with -2.
    std::filesystem::create_symlink("/dev/full", installed("FULL.DAT"));

    const struct {
        const char *name;
        setup::FileEntry file;
        const char *caption;
    } cases[] = {
        {"subdirectory missing", entry("FILE.DAT", CopyRule::Yes, 3), "Setup Error -2"},
        {"kind past the list", entry("FILE.DAT", CopyRule::Yes, 4), "Setup Error -2"},
        {"negative kind", entry("FILE.DAT", CopyRule::Yes, -1), "Setup Error -2"},
        {"a folder in its place", entry("FOLDER.DAT", CopyRule::Yes), "Setup Error -2"},
        {"disk full", entry("FULL.DAT", CopyRule::Yes), "Setup Error -4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        EXPECT_EQ(copyOneFile(run, dialog, c.file), 2);
        expectFailureBox(c.caption);
    }
}

TEST_F(CopyOneFile, NamesStayInsideTheDestination)
{
    // Lies in the folder above the disk, where a source name with ".." leads.
    root.write("OUTSIDE.TXT", "from beside the disk");
    // The recorded letter is a dot, so replacing the underscore would turn the name into "..". The
    // length is given because of the zero bytes within.
    root.write("disk/._", std::string("SZDD\x88\xF0\x27\x33"
                                      "A.\x02\0\0\0\x03hi",
                                      17));
    onDisk("FILE.DAT", "data");
    // These are kinds 3, 4 and 5. The first and last climb out of the destination and are refused;
    // the middle one goes two folders down and is allowed.
    run.directories = {{"..\\UP"}, {"SUB\\INNER"}, {".."}};
    std::filesystem::create_directories(installed("SUB/INNER"));

    // The folders in a source name count for finding the file but not for installing it: just
    // OUTSIDE.TXT is put under the destination.
    EXPECT_EQ(copyOneFile(run, dialog, entry("..\\OUTSIDE.TXT")), 0);
    EXPECT_EQ(readBytes(installed("OUTSIDE.TXT")), "from beside the disk");

    EXPECT_EQ(copyOneFile(run, dialog, entry("._")), 2); // would expand to ".."
    expectFailureBox("Setup Error -2");

    EXPECT_EQ(copyOneFile(run, dialog, entry("FILE.DAT", CopyRule::Yes, 3)), 2);
    EXPECT_EQ(copyOneFile(run, dialog, entry("FILE.DAT", CopyRule::Yes, 5)), 2);
    // Neither refused copy left a folder or file above the destination.
    EXPECT_FALSE(std::filesystem::exists(root / "UP"));
    EXPECT_FALSE(std::filesystem::exists(root / "FILE.DAT"));

    EXPECT_EQ(copyOneFile(run, dialog, entry("FILE.DAT", CopyRule::Yes, 4)), 0);
    EXPECT_EQ(readBytes(installed("SUB/INNER/FILE.DAT")), "data");
}

TEST_F(CopyOneFile, EachKindHasItsDirectory)
{
    onDisk("FILE.DAT", "data");
    run.directories = {{"FIRST"}, {"SECOND"}};
    std::filesystem::create_directories(installed("FIRST"));
    std::filesystem::create_directories(installed("SECOND"));
    // Kind 0 is the destination itself, 1 the system and 2 the Windows directory. From 3 on, kind
    // - 3 is the place in run.directories, so 4 is SECOND.
    const struct {
        int kind;
        std::filesystem::path expected;
    } cases[] = {
        {0, installed("FILE.DAT")},       {1, system / "FILE.DAT"},          {2, windows / "FILE.DAT"},
        {3, installed("FIRST/FILE.DAT")}, {4, installed("SECOND/FILE.DAT")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(copyOneFile(run, dialog, entry("FILE.DAT", CopyRule::Yes, c.kind)), 0);
        EXPECT_EQ(readBytes(c.expected), "data");
        EXPECT_EQ(dialog.texts[setup::copyDestinationText], c.expected.string());
        // Taken away again so that the two directories checked at the end are empty unless a file
        // went astray.
        std::filesystem::remove(c.expected);
    }
    // Nothing went anywhere else.
    EXPECT_TRUE(std::filesystem::is_empty(system.path()));
    EXPECT_TRUE(std::filesystem::is_empty(windows.path()));
}

TEST_F(CopyOneFile, DestinationDirectoryWrittenTheDosWay)
{
    // With root as the home directory, C:\installed leads to the fixture's installed folder, where
    // the check looks.
    platform::testhook::DirectoryOverride home(platform::Directory::Home, root.path());
    run.settings.destinationDirectory = "C:\\installed";
    onDisk("FILE.DAT", "data");
    ASSERT_EQ(copyOneFile(run, dialog, entry("FILE.DAT")), 0);
    EXPECT_EQ(readBytes(installed("FILE.DAT")), "data");
}

TEST_F(CopyOneFile, NewFilesRunWhereTheirSourcesRunAndStayWritable)
{
    using std::filesystem::perms;
    // Neither source may be written by its owner. The copy has to be writable all the same, while
    // the right to run is taken from the source.
    const struct {
        const char *name;
        perms source;
        bool runs;
    } cases[] = {
        {"VARNOLT", perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec, true},
        {"README.TXT", perms::owner_read | perms::group_read, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written and dated inside onDisk, before its write permission goes.
        std::filesystem::permissions(onDisk(c.name, "content"), c.source);
        ASSERT_EQ(copyOneFile(run, dialog, entry(c.name)), 0);
        const perms installedPerms = std::filesystem::status(installed(c.name)).permissions();
        EXPECT_NE(installedPerms & perms::owner_write, perms::none);
        EXPECT_EQ((installedPerms & perms::owner_exec) != perms::none, c.runs);
    }
}

// A destination that is the source itself (installing into the installation
// folder, or a link to the source in the destination): writing it would
// truncate what is still to be read, and a compressed source would read its
// own expansion back without end. The source stays as it was.
TEST_F(CopyOneFile, ADestinationThatIsTheSourceIsRefusedAndTheSourceKept)
{
    const std::string program = lzfixtures::MixedBytes(9000, 5);
    const struct {
        const char *name;
        const char *file;
        CopyRule rule;
        bool compressed;
        const char *link; // the destination's link to the source, else the disk is the destination
    } cases[] = {
        {"compressed, into its own folder", "VARNOLT", CopyRule::Yes, true, nullptr},
        {"compressed, by version", "VARNOLT", CopyRule::ByVersion, true, nullptr},
        {"plain, into its own folder", "README.TXT", CopyRule::Yes, false, nullptr},
        {"plain, by date", "README.TXT", CopyRule::ByDate, false, nullptr},
        {"a hard link to it", "LINKED.TXT", CopyRule::Yes, false, "hard"},
        {"a symbolic link to it", "POINTED.TXT", CopyRule::Yes, false, "symbolic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.compressed) {
            lzfixtures::CompressedFile(disk(c.file), program);
            // The compressed file takes the plain name. Having no dot, that name is the same after
            // expanding, so source and destination meet in one file.
            std::filesystem::rename(disk(std::string(c.file) + "_"), disk(c.file));
        } else {
            onDisk(c.file, "read me first");
        }
        // Kept from before the copy, to compare with afterwards.
        const std::string bytes = readBytes(disk(c.file));
        // Without a link the disk folder is the destination as well. With one, the folders differ
        // and just the file is shared, which comparing paths would not reveal.
        run.settings.destinationDirectory = (root / (c.link ? "installed" : "disk")).string();
        // Each linked case has a file name of its own, since making a link fails where the name is
        // already taken.
        if (c.link && std::string(c.link) == "hard")
            std::filesystem::create_hard_link(disk(c.file), installed(c.file));
        else if (c.link)
            std::filesystem::create_symlink(disk(c.file), installed(c.file));
        recorder.clear();
        // Ends a copy that would otherwise feed on itself.
        dialog.onDispatch = [&] {
            if (std::filesystem::file_size(disk(c.file)) > bytes.size() + program.size())
                run.cancelRequested = true;
        };
        EXPECT_EQ(copyOneFile(run, dialog, entry(c.file, c.rule)), 2);
        expectFailureBox("Setup Error -2");
        // Emptying the source on opening it for writing would already change its size. The
        // contents are compared as a plain truth value, so a failure does not print thousands of
        // bytes.
        EXPECT_EQ(std::filesystem::file_size(disk(c.file)), bytes.size());
        EXPECT_TRUE(readBytes(disk(c.file)) == bytes);
        // A round that had to be stopped would otherwise cancel the next one too.
        run.cancelRequested = false;
    }
}
