/*
 * Checks how a file editor reads, saves, renames and closes its document, and how the atomic file
 * writer treats old bytes, permissions and links. The editor tests open a file, change the text
 * and save it, then compare the bytes on disk with the recorded message boxes and the announced
 * document names. Several failures are real ones, made by a disk-full limit or by dropping to an
 * ordinary user. Those conditions last only for an inner block, so the checks after it run under
 * normal conditions again. Tests that give files to other owners need root.
 */
#include "framework/TEditFile.h"

#include "framework/CommandIds.h"
#include "framework/TCommandEnabler.h"
#include "framework/TOpenSaveDialog.h"
#include "platform/AtomicFile.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"
#include "tests/framework/TEditTestSupport.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::testhook::Recorder;
using platform::testhook::Shown;
using testsupport::readBytes;

using testsupport::DiskFullAfter;

const std::string Awkward = tedittest::AwkwardBytes();

class TEditFileTest : public testing::Test {
protected:
    void SetUp() override { tedittest::NameApplication(); }

    // An editor set up as a document window sets it up: named, its file read.
    std::unique_ptr<TEditFile> Open(const fs::path &file, std::size_t limit = TEdit::NoLimit)
    {
        auto edit = std::make_unique<TEditFile>(nullptr, 0, std::string_view(), QRect(), file.string());
        // Connected before Create, because the file is read and its name announced in there; a
        // later connection would miss the names that the tests compare.
        QObject::connect(edit.get(), &TEditFile::DocNameChanged,
                         [this](const QString &name) { docNames.push_back(name.toStdString()); });
        // The limit must be in force before Create reads the file, or an oversized file would be
        // accepted.
        edit->SetTextLimit(limit);
        EXPECT_TRUE(edit->Create());
        return edit;
    }

    static std::vector<fs::path> Entries(const fs::path &dir)
    {
        std::vector<fs::path> entries;
        for (const auto &entry : fs::directory_iterator(dir))
            entries.push_back(entry.path().filename());
        // directory_iterator promises no order, so the names are sorted to make them comparable
        // with a fixed list.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static fs::perms Mode(const fs::path &file) { return fs::status(file).permissions(); }

    testsupport::TempDir dir;
    // Catches message boxes and beeps from the construction of the fixture on, so a reported
    // failure becomes an entry to check.
    Recorder recorder;
    std::vector<std::string> docNames;
};

TEST_F(TEditFileTest, OpensAndSavesEveryByteUnchanged)
{
    const fs::path file = dir.write("form.att", Awkward);
    auto edit = Open(file);
    EXPECT_EQ(edit->GetText(), Awkward);
    EXPECT_FALSE(edit->IsModified());
    EXPECT_EQ(edit->GetFileName(), file.string());
    EXPECT_EQ(docNames, std::vector<std::string>{file.string()});

    // The text is unchanged, but Save writes only a modified document. Without the flag the
    // comparison below would merely find the bytes that were there before.
    edit->SetModify(true);
    ASSERT_TRUE(edit->DispatchCommand(CM_FILESAVE));
    EXPECT_EQ(readBytes(file), Awkward);
    EXPECT_FALSE(edit->IsModified());
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(TEditFileTest, ReadsAFileUpToTheTextLimit)
{
    // The limit is counted in bytes and is inclusive: 10 bytes pass a limit of 10, while 11 are
    // refused as a whole and not cut down to 10.
    struct Case {
        const char *name;
        std::size_t size;
        std::size_t limit;
        bool read;
    };
    const std::vector<Case> cases = {
        {"empty", 0, 10, true},
        {"exactly the limit", 10, 10, true},
        {"one byte over", 11, 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        docNames.clear();
        // Lone carriage returns would show up any conversion of line ends, as that would change
        // the text or its length.
        const fs::path file = dir.write("f.dat", std::string(c.size, '\r'));
        auto edit = Open(file, c.limit);
        if (c.read) {
            EXPECT_EQ(edit->GetText(), std::string(c.size, '\r'));
            EXPECT_TRUE(recorder.shown.empty());
            EXPECT_EQ(edit->GetDocName(), file.string());
        } else {
            EXPECT_EQ(edit->GetText(), "");
            ASSERT_EQ(recorder.shown.size(), 1u); // a box, no beep
            EXPECT_EQ(recorder.shown[0].text, "Unable to read file " + file.string() + " from disk.");
            EXPECT_EQ(recorder.shown[0].caption, "Varnolt");
            EXPECT_EQ(recorder.shown[0].icon, platform::Icon::Warning);
            EXPECT_EQ(edit->GetFileName(), "");
            // The name is announced first and withdrawn when the read fails, hence two entries.
            EXPECT_EQ(docNames, (std::vector<std::string>{file.string(), "Document"}));
        }
        // Checked for both outcomes, since the failing path has to take the busy cursor down as
        // well.
        EXPECT_FALSE(platform::BusyCursor::IsShown());
        EXPECT_FALSE(edit->IsModified());
    }
}

TEST_F(TEditFileTest, AMissingFileIsReportedAndTheDocumentHasNoName)
{
    const fs::path file = dir / "gone.att";
    auto edit = Open(file);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "Unable to read file " + file.string() + " from disk.");
    EXPECT_TRUE(recorder.beeps().empty());
    EXPECT_EQ(edit->GetDocName(), "Document");
}

TEST_F(TEditFileTest, SaveWritesOnlyAModifiedDocument)
{
    const fs::path file = dir.write("a.txt", "old");
    auto edit = Open(file);
    // Changing the file behind the editor tells a skipped save from a real one: had Save written,
    // the file would hold "old" again. Skipping still counts as success.
    dir.write("a.txt", "changed elsewhere");
    ASSERT_TRUE(edit->Save());
    EXPECT_EQ(readBytes(file), "changed elsewhere");

    TCommandEnabler ce(CM_FILESAVE);
    edit->DispatchEnabler(ce);
    EXPECT_FALSE(ce.IsEnabled());
    edit->Insert("new ");
    // A new enabler is used so that no state carries over from the first answer.
    TCommandEnabler modified(CM_FILESAVE);
    edit->DispatchEnabler(modified);
    EXPECT_TRUE(modified.IsEnabled());
}

// Files as the user may write them without owning them or their folder:
// each is saved with its owner, group, permissions and other names kept.
TEST_F(TEditFileTest, SaveKeepsOwnerGroupPermissionsAndLinks)
{
    constexpr gid_t Staff = 50; // a group the user is a member of
    constexpr uid_t Uid = tedittest::AsOrdinaryUser::Uid;
    // owner, group and mode are set before the save and must be found unchanged after it.
    // folderMode decides whether the saving user can create a file beside the old one. asRoot
    // saves without dropping to the ordinary user.
    struct Case {
        const char *name;
        uid_t owner;
        gid_t group;
        unsigned mode;
        unsigned folderMode;
        bool hardLink;
        bool asRoot;
    };
    // Several rows rule out simply putting a new file in place of the old one. In the first, an
    // ordinary user could not give the new file to owner 0; in the third, mode 0555 forbids
    // creating it; in the fourth, it would have one link instead of two.
    const std::vector<Case> cases = {
        {"a group's file that a member saves", 0, Staff, 0664, 0777, false, false},
        {"the user's own file in a group of theirs", Uid, Staff, 0640, 0777, false, false},
        {"a writable file in a read-only folder", 0, 0, 0666, 0555, false, false},
        {"a file with a second name", Uid, Staff, 0664, 0777, true, false},
        {"another user's file that the administrator saves", 1234, 1234, 0600, 0755, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        fs::create_directory(folder / "docs");
        const fs::path file = folder.write("docs/form.att", Awkward);
        // Giving files to other owners takes root, so a run without it stops here.
        ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
        fs::permissions(file, fs::perms(c.mode));
        if (c.hardLink)
            fs::create_hard_link(file, folder / "docs/other name.att");
        fs::permissions(folder / "docs", fs::perms(c.folderMode));
        auto edit = Open(file);
        edit->show();
        // Text is typed at the very end, so the saved bytes must be the old ones plus "new", and
        // the modified flag is set by editing as it would be for a user.
        QTest::keyClick(edit.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit.get(), "new");
        bool saved = false;
        {
            // Holds the ordinary user's identity until the block ends, so the checks below run
            // with the original rights. In the asRoot row it stays empty, and the ASSERT does not
            // touch it because || stops at c.asRoot.
            std::optional<tedittest::AsOrdinaryUser> user;
            if (!c.asRoot)
                user.emplace(folder.path(), std::vector<gid_t>{Staff});
            ASSERT_TRUE(c.asRoot || user->Ordinary());
            saved = edit->DispatchCommand(CM_FILESAVE) && !edit->IsModified();
        }
        // Makes the folder writable again whatever the case, so that its contents can be removed
        // afterwards.
        fs::permissions(folder / "docs", fs::perms(0755));

        EXPECT_TRUE(saved);
        EXPECT_TRUE(recorder.shown.empty());
        recorder.clear();
        EXPECT_EQ(readBytes(file), Awkward + "new");
        struct stat st { };
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        // The mask keeps the permission, set-id and sticky bits and drops the file type: 0100664
        // becomes 0664.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        if (c.hardLink) {
            EXPECT_EQ(st.st_nlink, 2u) << "the link is not split";
            EXPECT_EQ(readBytes(folder / "docs/other name.att"), Awkward + "new");
        }
        EXPECT_EQ(Entries(folder / "docs").size(), c.hardLink ? 2u : 1u) << "nothing left behind";
    }
}

TEST_F(TEditFileTest, AFailedWriteInPlaceKeepsTheOldBytesAndIsReported)
{
    const fs::path file = dir.write("form.att", "old bytes");
    // The second name calls for writing in place, because a replacement file would leave link.att
    // on the old bytes.
    fs::create_hard_link(file, dir / "link.att");
    auto edit = Open(file);
    edit->SetText(std::string(100, 'n'));
    edit->SetModify(true);
    // Starts as the wrong answer, so the check below can pass only on what Save returned.
    bool written = true;
    {
        // The 100 new bytes exceed the limit of 20, so the write fails at a point where all 9 old
        // bytes could already be overwritten. Both names must nevertheless show the old text.
        DiskFullAfter limit(20);
        written = edit->Save();
    }

    EXPECT_FALSE(written);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "Unable to write file " + file.string() + " to disk.");
    EXPECT_EQ(readBytes(file), "old bytes");
    EXPECT_EQ(readBytes(dir / "link.att"), "old bytes");
    EXPECT_TRUE(edit->IsModified());
}

TEST_F(TEditFileTest, SaveIntoAReadOnlyFolderOfAProtectedFileFailsAndKeepsIt)
{
    fs::create_directory(dir / "locked");
    const fs::path file = dir.write("locked/doc.att", "old bytes");
    fs::permissions(file, fs::perms(0644));
    auto edit = Open(file);
    edit->SetText("new bytes");
    edit->SetModify(true);
    // The file's 0644 keeps other users from writing in place, and the folder's 0555 keeps them
    // from creating a replacement beside it, so the ordinary user has no way left to save.
    fs::permissions(dir / "locked", fs::perms(0555));
    bool saved = true;
    {
        tedittest::AsOrdinaryUser user(dir.path());
        saved = edit->Save();
    }
    fs::permissions(dir / "locked", fs::perms(0755));

    EXPECT_FALSE(saved);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "Unable to write file " + file.string() + " to disk.");
    EXPECT_EQ(recorder.shown[0].caption, "Varnolt");
    EXPECT_EQ(recorder.shown[0].icon, platform::Icon::Warning);
    EXPECT_EQ(readBytes(file), "old bytes");
    // A single entry also shows that no temporary file stayed behind.
    EXPECT_EQ(Entries(dir / "locked"), std::vector<fs::path>{"doc.att"});
    EXPECT_TRUE(edit->IsModified());
    EXPECT_FALSE(platform::BusyCursor::IsShown());
}

TEST_F(TEditFileTest, SaveThroughALinkReplacesTheFileItNames)
{
    fs::create_directory(dir / "real");
    const fs::path target = dir.write("real/form.dat", "old");
    fs::permissions(target, fs::perms(0640));
    // The target is relative and so resolves from the link's folder, not from the working
    // directory. Saving must leave this text in the link as it stands.
    fs::create_symlink("real/form.dat", dir / "link.dat");
    auto edit = Open(dir / "link.dat");
    edit->SetText(Awkward);
    edit->SetModify(true);
    ASSERT_TRUE(edit->Save());

    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_EQ(fs::read_symlink(dir / "link.dat"), "real/form.dat");
    EXPECT_EQ(readBytes(target), Awkward);
    EXPECT_EQ(Mode(target), fs::perms(0640));
    EXPECT_EQ(Entries(dir / "real"), std::vector<fs::path>{"form.dat"});
}

TEST_F(TEditFileTest, SaveAsWritesTheChosenFileAndTakesItsName)
{
    framework::testhook::FileDialogAnswerer dialogs;
    const fs::path chosen = dir / "new.att";
    // Answers in place of the dialog: a path is the user's choice, and an empty optional counts as
    // Cancel.
    dialogs.answer = [&](const auto &) { return std::optional<std::string>(chosen.string()); };
    auto edit = Open(dir.write("old.att", Awkward));
    // Drops the announcement made on opening, so that only the one from Save As is compared.
    docNames.clear();
    ASSERT_TRUE(edit->DispatchCommand(CM_FILESAVEAS));

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, TOpenSaveDialog::Kind::Save);
    EXPECT_EQ(dialogs.requests[0].data.FileName, (dir / "old.att").string());
    EXPECT_EQ(readBytes(chosen), Awkward);
    EXPECT_EQ(edit->GetFileName(), chosen.string());
    EXPECT_EQ(docNames, std::vector<std::string>{chosen.string()});
    // A new file gets 0666 less the umask, for instance 0644 under a umask of 022. The umask can
    // only be read by setting it, so the lambda sets 0 and puts the old value back at once.
    EXPECT_EQ(Mode(chosen), fs::perms(0666 & ~[] {
                  const mode_t mask = umask(0);
                  umask(mask);
                  return mask;
              }()));
}

TEST_F(TEditFileTest, SaveAsThatCannotWriteKeepsTheOldName)
{
    framework::testhook::FileDialogAnswerer dialogs;
    // A missing folder makes the write fail whatever rights the test runs with, root's included.
    const fs::path chosen = dir / "no such folder" / "x.att";
    dialogs.answer = [&](const auto &) { return std::optional<std::string>(chosen.string()); };
    TEditFile edit;
    edit.Create();
    edit.Insert("text");
    EXPECT_FALSE(edit.SaveAs());
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "Unable to write file " + chosen.string() + " to disk.");
    // The new name is taken only after a successful write; otherwise the document would carry the
    // name of a file that was never made.
    EXPECT_EQ(edit.GetFileName(), "");
    EXPECT_TRUE(edit.IsModified());

    dialogs.answer = nullptr; // Cancel
    recorder.clear();
    EXPECT_FALSE(edit.SaveAs());
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(TEditFileTest, ClosingAModifiedDocumentAsksWhetherToSave)
{
    // saveAsChoice is the name picked in the Save dialog, or empty for Cancel. onDisk is what the
    // file holds afterwards, where an empty string also stands for no file at all.
    struct Case {
        const char *name;
        bool named;
        Answer answer;
        std::optional<std::string> saveAsChoice;
        bool mayClose;
        std::string onDisk;
    };
    const std::vector<Case> cases = {
        {"yes saves", true, Answer::Yes, std::nullopt, true, "edited"},
        {"no loses the changes", true, Answer::No, std::nullopt, true, "disk"},
        {"cancel keeps it open", true, Answer::Cancel, std::nullopt, false, "disk"},
        {"yes without a name asks for one", false, Answer::Yes, "named.att", true, "edited"},
        {"yes, then cancelling the dialog", false, Answer::Yes, std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's recorder for this case, so answers and boxes start out empty in each
        // row.
        Recorder recorder;
        framework::testhook::FileDialogAnswerer dialogs;
        dialogs.answer = [&](const auto &) {
            return c.saveAsChoice ? std::optional((dir / *c.saveAsChoice).string()) : std::nullopt;
        };
        const fs::path file = c.named ? dir.write("doc.att", "disk") : dir / "named.att";
        // The fourth row creates named.att, and the last row expects no such file, so it must go
        // between them.
        fs::remove(dir / "named.att");
        auto edit = c.named ? Open(file) : std::make_unique<TEditFile>();
        edit->SetText("edited");
        edit->SetModify(true);
        // The question is asked inside CanClose, so its answer has to be waiting beforehand.
        recorder.answers = {c.answer};

        // CanClose does the saving too. True means that the changes were written or given up,
        // false that the document has to stay open.
        EXPECT_EQ(edit->CanClose(), c.mayClose);
        ASSERT_FALSE(recorder.shown.empty());
        const Shown &question = recorder.shown[0];
        EXPECT_EQ(question.text, (c.named ? file.string() : std::string("Document"))
                                     + "\r\n\r\nThis file has changed.\r\n\r\nDo you want to save the changes?");
        EXPECT_EQ(question.caption, "Varnolt");
        EXPECT_EQ(question.icon, platform::Icon::Question);
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_TRUE(recorder.beeps().empty());
        EXPECT_EQ(fs::exists(file) ? readBytes(file) : std::string(), c.onDisk);
    }
}

TEST_F(TEditFileTest, AnUnmodifiedDocumentClosesWithoutAsking)
{
    auto edit = Open(dir.write("doc.att", "x"));
    EXPECT_TRUE(edit->CanClose());
    EXPECT_TRUE(recorder.shown.empty());
}

// These tests call the writer directly, without an editor. A failure comes back as false, with a
// reason if the caller passes a string for it.
class AtomicFileTest : public testing::Test {
protected:
    testsupport::TempDir dir;
};

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTrace)
{
    const fs::path file = dir.write("doc.att", "old");
    std::string why;
    bool written = true;
    {
        DiskFullAfter limit(8);
        written = platform::WriteFileAtomically(file.string(), std::string(100, 'n'), &why);
    }

    EXPECT_FALSE(written);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readBytes(file), "old");
    // The one entry is doc.att itself, so a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AWriteProtectedFileIsNotReplaced)
{
    // In a folder anyone may write, only the file's own protection stops it.
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms(0777));
    const fs::path file = dir.write("open/doc.att", "old");
    // Mode 0444 does not bind root, which is why the write below is made as an ordinary user.
    fs::permissions(file, fs::perms(0444));
    bool written = true;
    {
        tedittest::AsOrdinaryUser user(dir.path());
        written = platform::WriteFileAtomically(file.string(), "new", nullptr);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "open"), fs::directory_iterator()), 1);
}

// In a sticky folder anyone may write to, a link is followed only where the
// kernel would follow it: another user's link there naming a file of ours is
// not written through.
TEST_F(AtomicFileTest, AStrangersLinkInASharedFolderIsNotWrittenThrough)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user's needs root to make";
    fs::create_directory(dir / "shared");
    fs::permissions(dir / "shared", fs::perms(01777));
    // The test runs as user 0, who also owns the folder. A link owned by 0 is therefore the
    // writer's own, while the second link's owner matches neither the writer nor the owner of the
    // folder.
    const struct {
        const char *name;
        uid_t owner;
        bool followed;
    } cases[] = {
        {"our own link", 0, true},
        {"a stranger's link", tedittest::AsOrdinaryUser::Uid, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since following the first link leaves "planted" in it.
        const fs::path ours = dir.write("ours.att", "old");
        const fs::path link = dir / "shared" / "notes.att";
        fs::remove(link);
        fs::create_symlink(ours, link);
        // lchown changes the owner of the link itself, where chown would follow it and give away
        // ours.att.
        ASSERT_EQ(lchown(link.c_str(), c.owner, c.owner), 0);

        EXPECT_EQ(platform::WriteFileAtomically(link.string(), "planted", nullptr), c.followed);
        EXPECT_EQ(readBytes(ours), c.followed ? "planted" : "old");
        // Followed or refused, the link must stay a link and not be replaced by a plain file.
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(AtomicFileTest, ADanglingLinkGetsItsFileMade)
{
    // The target is relative and does not exist yet, so the write has to create made.att in the
    // link's own folder while the link stays in place.
    fs::create_symlink("made.att", dir / "link.att");
    ASSERT_TRUE(platform::WriteFileAtomically((dir / "link.att").string(), "bytes", nullptr));
    EXPECT_TRUE(fs::is_symlink(dir / "link.att"));
    EXPECT_EQ(readBytes(dir / "made.att"), "bytes");
}

} // namespace
