// Close and Close All: when they ask, what each answer does, and saves that fail.

#include "documents/DocumentNotices.h"
#include "documents/mailtoMDIChild.h"
#include "tests/documents/DocumentsFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace documentstest {
namespace {

using namespace documents;

// Adds an already edited document and the expected line for the Close question to the shared
// fixture.
class Closing : public Documents {
protected:
    // A document opened from `name` holding `bytes`, then edited to `edited`.
    mailtoEditFile *OpenEdited(const std::string &name, const std::string &bytes, const std::string &edited)
    {
        const std::string path = dir.write(name, bytes).string();
        EXPECT_TRUE(client.OpenDocumentFile(path));
        mailtoEditFile *editor = ActiveEditor();
        // With everything selected, Insert replaces the whole text, so the document holds exactly
        // `edited` and differs from the file on disk.
        editor->SelectAll();
        editor->Insert(edited);
        return editor;
    }
    std::string Question(const std::string &title) const
    {
        // This is the box that Close shows. Close All asks with the same text but under the
        // application's name, so its test builds the line itself.
        return BoxLine(CloseQuestionCaption, title + Changed, Icon::Question);
    }
};

TEST_F(Closing, CloseAsksAboutAModifiedDocumentOnly)
{
    // One row is one Close. An empty `answer` means that no question may appear; `modifiedAfter`
    // is checked only for a document that stays open.
    struct Case {
        const char *name;
        bool edit;
        std::optional<Answer> answer;
        bool staysOpen;
        std::string onDisk;
        bool modifiedAfter;
    } cases[] = {
        {"unmodified closes without a question", false, std::nullopt, false, "a=b", false},
        {"Yes saves and stays open", true, Answer::Yes, true, "edited", false},
        {"No closes and loses the changes", true, Answer::No, false, "a=b", false},
        {"Cancel does nothing", true, Answer::Cancel, true, "a=b", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the window an earlier row left open. That is only the Yes row's, which has been
        // saved, since the Cancel row comes last; a row added after it would start with a modified
        // document.
        client.CloseChildren();
        // Written anew for each row, because the Yes row leaves "edited" on disk.
        const std::string path = dir.write("form.att", "a=b").string();
        ASSERT_TRUE(client.OpenDocumentFile(path));
        mailtoEditFile *editor = ActiveEditor();
        if (c.edit) {
            editor->SelectAll();
            editor->Insert("edited");
        }
        // Drops what was recorded while the document was opened and edited, so Reports() holds
        // only what Close shows.
        recorder.clear();
        if (c.answer)
            answers = {*c.answer};
        Run(CM_FILECLOSE);
        EXPECT_EQ(Reports(), c.answer ? std::vector<std::string>{Question(path)} : std::vector<std::string>{});
        EXPECT_EQ(Titles().size(), c.staysOpen ? 1u : 0u);
        EXPECT_EQ(testsupport::readBytes(path), c.onDisk);
        // A closed document may take its editor with it, so the pointer is read only while the
        // window is still there.
        if (c.staysOpen) {
            EXPECT_EQ(editor->IsModified(), c.modifiedAfter);
        }
    }
}

TEST_F(Closing, ASavedDocumentClosesWithoutAQuestionNextTime)
{
    Run(CM_FILENEW);
    ActiveEditor()->Insert("text");
    const std::string path = (dir / "new.att").string();
    // A new document has no file yet, so the Yes below leads to the Save As dialog, which takes
    // this path as its answer.
    chosen.push_back(path);
    answers = {Answer::Yes};
    Run(CM_FILECLOSE);
    EXPECT_EQ(Titles(), std::vector<std::string>{"1 - " + path}); // Save As named it
    EXPECT_EQ(testsupport::readBytes(path), "text");
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, TOpenSaveDialog::Kind::Save);
    EXPECT_EQ(dialogs.requests[0].data.Filter, DocumentFilter); // the same types as the Open dialogs

    // Yes saved the document but left it open. It is now unmodified, so the second Close needs no
    // answer.
    recorder.clear();
    Run(CM_FILECLOSE);
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Closing, CloseAllWithOneRefusalClosesNone)
{
    mailtoEditFile *first = OpenEdited("one.att", "1=1", "first");
    mailtoEditFile *second = OpenEdited("two.att", "2=2", "second");
    // The answers are used in the order of the questions: Yes saves one.att, then Cancel for
    // two.att keeps both windows open. The save already made is not undone.
    answers = {Answer::Yes, Answer::Cancel};
    Run(CM_CLOSECHILDREN);
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_EQ(testsupport::readBytes(dir / "one.att"), "first");
    EXPECT_EQ(testsupport::readBytes(dir / "two.att"), "2=2");
    EXPECT_FALSE(first->IsModified());
    EXPECT_TRUE(second->IsModified());
    // The framework's own question names the file, under the application's name.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{BoxLine("Varnolt", (dir / "one.att").string() + Changed, Icon::Question),
                                        BoxLine("Varnolt", (dir / "two.att").string() + Changed, Icon::Question)}));

    recorder.clear();
    // One answer is enough this time: the first document was saved in the round before, so only
    // the second one asks.
    answers = {Answer::No};
    Run(CM_CLOSECHILDREN);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(testsupport::readBytes(dir / "two.att"), "2=2");
}

// Ways to make writing fail even for root, who may write into read-only folders.
struct WriteFailure {
    // Also used as the name of the folder for the case, so it must be a valid file name and differ
    // from the others.
    const char *name;
    bool (*arrange)(const std::filesystem::path &folder); // false: cannot be arranged here
    void (*undo)(const std::filesystem::path &folder);
};

bool LimitFileSize(const std::filesystem::path &)
{
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write fails with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Two bytes are fewer than the 28 characters the test saves. Only the soft limit is lowered,
    // so that a process without privileges can raise it again. The limit holds for the whole
    // process, not just for the folder passed in.
    limit.rlim_cur = 2;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
void UnlimitFileSize(const std::filesystem::path &)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Goes up to the hard limit, not back to the soft limit that was set before. The signal's
    // default action returns only after that, when a longer write can no longer trigger it.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}
bool WriteProtectFolder(const std::filesystem::path &folder)
{
    // Root is not bound by permission bits, so for root this case could not make a save fail.
    if (geteuid() == 0)
        return false;
    // A folder without write permission takes no new, renamed or deleted entries, but a file
    // already in it can still be written. The case therefore relies on a save having to create an
    // entry beside the old file.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    return true;
}
void UnprotectFolder(const std::filesystem::path &folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(Closing, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    const WriteFailure failures[] = {
        {"a file size limit", &LimitFileSize, &UnlimitFileSize},
        {"a write-protected folder", &WriteProtectFolder, &UnprotectFolder},
    };
    for (const WriteFailure &failure : failures) {
        SCOPED_TRACE(failure.name);
        // The pass before ends with a modified document still open; it has to go, since the titles
        // checked below must be this pass's path alone.
        client.CloseChildren();
        const std::filesystem::path folder = dir / failure.name;
        std::filesystem::create_directory(folder);
        const std::string path = (folder / "form.att").string();
        // The source is written outside the folder, so form.att is the folder's only entry and the
        // count of 1 below would reveal a leftover file.
        std::filesystem::copy_file(dir.write("source", "a=b").string(), path);
        ASSERT_TRUE(client.OpenDocumentFile(path));
        ActiveEditor()->SelectAll();
        ActiveEditor()->Insert("a longer text than the limit");
        if (!failure.arrange(folder)) {
            std::cout << "skipped: " << failure.name << " cannot fail for this user\n";
            continue;
        }
        recorder.clear();
        answers = {Answer::Yes};
        Run(CM_FILECLOSE);
        // Undone before the checks: a failing ASSERT leaves the test at once, and the file limit
        // or the protection would otherwise stay in force for whatever runs next.
        failure.undo(folder);
        EXPECT_EQ(Reports(), (std::vector<std::string>{
                                 Question(path),
                                 BoxLine("Varnolt", "Unable to write file " + path + " to disk.", Icon::Warning)}));
        EXPECT_EQ(testsupport::readBytes(path), "a=b");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1); // no temporary left
        ASSERT_EQ(Titles(), std::vector<std::string>{path});
        EXPECT_TRUE(ActiveEditor()->IsModified());
    }
}

TEST_F(Closing, SaveAsIntoAPathThatCannotBeAFolderFailsAndKeepsTheName)
{
    Run(CM_FILENEW);
    ActiveEditor()->Insert("text");
    // A regular file stands where the path needs a folder, so nothing can be created below it,
    // whoever runs the test. It is empty, so the last check would show any byte written into it.
    const std::string blocker = dir.write("plain-file", "").string();
    const std::string path = blocker + "/form.att";
    chosen.push_back(path);
    Run(CM_FILESAVEAS);
    EXPECT_EQ(Reports(), std::vector<std::string>{
                             BoxLine("Varnolt", "Unable to write file " + path + " to disk.", Icon::Warning)});
    EXPECT_EQ(Titles(), std::vector<std::string>{"1 - Document"});
    EXPECT_TRUE(ActiveEditor()->IsModified());
    EXPECT_EQ(testsupport::readBytes(blocker), "");
}

TEST_F(Closing, ADocumentWindowWithoutAnEditorIsNotClosed)
{
    // The client window is a plain QWidget instead of a mailtoEditFile, so Close finds no editor
    // to ask about; it beeps, shows a notice and leaves the window open.
    auto *child = new mailtoMDIChild(client, "odd", new QWidget);
    ASSERT_TRUE(client.CreateChild(child));
    Run(CM_FILECLOSE);
    EXPECT_EQ(Titles(), std::vector<std::string>{"odd"});
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{BeepLine(Beep::Information),
                                        BoxLine(NoClientOnClose.caption, NoClientOnClose.text, Icon::Information)}));
}

TEST_F(Closing, AnUntitledWindowIsReportedBeforeTheQuestion)
{
    // Not yet set up, the window has no title at all.
    auto *editor = new mailtoEditFile;
    auto *child = new mailtoMDIChild(client, "", editor);
    // Added straight to the area instead of through CreateChild, which keeps the window in that
    // state; showing and activating it are then up to the test.
    client.addSubWindow(child);
    child->show();
    client.setActiveSubWindow(child);
    editor->Insert("text");
    answers = {Answer::Cancel};
    Run(CM_FILECLOSE);
    // The order matters here: beep, notice about the title, then the usual question, whose text
    // starts with an empty name.
    EXPECT_EQ(Reports(), (std::vector<std::string>{BeepLine(Beep::Information),
                                                   BoxLine(NoChildTitle.caption, NoChildTitle.text, Icon::Information),
                                                   Question("")}));
    EXPECT_EQ(Titles().size(), 1u);
}

TEST_F(Closing, CloseIsEnabledWhileADocumentIsActive)
{
    EXPECT_FALSE(Enabled(CM_FILECLOSE));
    Run(CM_FILENEW);
    EXPECT_TRUE(Enabled(CM_FILECLOSE));
    // The new document is untouched, so it closes without a question and no answer has to be
    // prepared.
    Run(CM_FILECLOSE);
    EXPECT_FALSE(Enabled(CM_FILECLOSE));
}

} // namespace
} // namespace documentstest
