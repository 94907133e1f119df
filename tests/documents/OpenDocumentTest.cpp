// Open and View, Open and Translate and OpenDocumentFile: the size test,
// the dialogs, what a document holds after opening, and the failure rows.

#include "documents/DocumentNotices.h"
#include "editor/TextStore.h"
#include "translate/CapacityNotices.h"
#include "tests/documents/DocumentsFixture.h"

#include <filesystem>

namespace documentstest {
namespace {

using namespace documents;

// The limit is tested from both sides: 30000 bytes open and 30001 are refused, by Open and View
// and by Open and Translate alike.
TEST_F(Documents, TheSizeTestIsMadeOnTheSizeOnDisk)
{
    struct Case {
        int command;
        std::size_t size;
        bool opens;
    } cases[] = {
        {CM_FILEOPENVIEW, 30000, true},
        {CM_FILEOPENVIEW, 30001, false},
        {CM_FILEOPENTRANSLATE, 30000, true},
        {CM_FILEOPENTRANSLATE, 30001, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " of " + std::to_string(c.size) + " bytes");
        client.CloseChildren();
        // Events posted while the last case's window closed are delivered now, before the recorder
        // is cleared, so that nothing they cause is counted in this case.
        QCoreApplication::sendPostedEvents();
        recorder.clear();
        const std::string bytes(c.size, 'x');
        const std::string path = dir.write("form.att", bytes).string();
        Open(c.command, path);
        if (c.opens) {
            EXPECT_EQ(Titles(), std::vector<std::string>{path});
            EXPECT_EQ(ActiveText(), bytes); // the whole file fits in its store
            // Its translation, with the NUL, would pass the editor's capacity.
            const auto &notice = translate::TranslationCapacityNotice;
            // At 30000 bytes only Open and Translate has something to report. The document opens,
            // the translation is given up with a notice, and the text stays as read, which is why
            // the text expected above is the same for both commands.
            if (c.command == CM_FILEOPENTRANSLATE)
                EXPECT_EQ(Reports(),
                          (std::vector<std::string>{BeepLine(Beep::Information),
                                                    BoxLine(notice.caption, notice.text, Icon::Information)}));
            else
                EXPECT_TRUE(Reports().empty());
        } else {
            // One byte over the limit the file is refused before a window is made, so there is no
            // title, only the beep and the box.
            EXPECT_TRUE(Titles().empty());
            EXPECT_EQ(Reports(),
                      (std::vector<std::string>{BeepLine(Beep::Information),
                                                BoxLine(FileTooLarge.caption, FileTooLarge.text, Icon::Information)}));
        }
    }
}

// Three kinds of path that cannot be read as a file end the same way: OpenDocumentFile returns
// false, no window appears, and the same beep and box are reported.
TEST_F(Documents, WhatCannotBeOpenedIsReportedAndMakesNoWindow)
{
    std::filesystem::create_directory(dir / "folder");
    const std::string missing = (dir / "gone.att").string();
    const std::string folder = (dir / "folder").string();
    // A named pipe with no writer: refused at once, not waited on.
    const std::string pipe = (dir / "pipe.att").string();
    // Opening a pipe for reading normally blocks until a writer opens it too, so an ordinary open
    // would hang this test instead of failing it. The assertion makes sure that the pipe really
    // exists, since otherwise the case would only repeat the missing file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string &path : {missing, folder, pipe}) {
        SCOPED_TRACE(path);
        recorder.clear();
        EXPECT_FALSE(client.OpenDocumentFile(path));
        EXPECT_TRUE(Titles().empty());
        EXPECT_EQ(Reports(), (std::vector<std::string>{
                                 BeepLine(Beep::Information),
                                 BoxLine(FileAccessError.caption, FileAccessError.text, Icon::Information)}));
    }
}

// Translating nothing gives nothing, yet it counts as a change: the text is empty after both
// commands, but only the translated document is marked as modified.
TEST_F(Documents, AnEmptyFileOpensEmptyAndTranslatingMarksItModified)
{
    const std::string path = dir.write("empty.att", "").string();
    Open(CM_FILEOPENVIEW, path);
    ASSERT_NE(ActiveEditor(), nullptr);
    EXPECT_EQ(ActiveText(), "");
    EXPECT_FALSE(ActiveEditor()->IsModified());

    Open(CM_FILEOPENTRANSLATE, path);
    // The second open makes its own window, so the path stands twice in the titles and
    // ActiveEditor now means the translated document.
    EXPECT_EQ(Titles(), (std::vector<std::string>{path, path}));
    EXPECT_EQ(ActiveText(), "");
    EXPECT_TRUE(ActiveEditor()->IsModified());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Documents, OpenAndTranslateTranslatesTheNewDocumentOnly)
{
    // In the translation a plus sign becomes a space, %2C a comma and %21 an exclamation mark. The
    // separators = and & go, and each name and each value is followed by two CR LF pairs, that is,
    // by an empty line.
    const std::string form = "name=John+Smith&comment=Hello%2C+world%21";
    const std::string path = dir.write("form.att", form).string();
    Open(CM_FILEOPENVIEW, path);
    // Kept as a pointer, because after the next open ActiveEditor returns the new document and the
    // first could no longer be reached that way.
    mailtoEditFile *viewed = ActiveEditor();
    Open(CM_FILEOPENTRANSLATE, path);
    EXPECT_EQ(ActiveText(), "name\r\n\r\nJohn Smith\r\n\r\ncomment\r\n\r\nHello, world!\r\n\r\n");
    EXPECT_EQ(viewed->GetText(), form);
    EXPECT_FALSE(viewed->IsModified());
    // The translation changes only the text in the editor; the file on disk keeps its bytes until
    // the document is saved.
    EXPECT_EQ(testsupport::readBytes(path), form);
}

// The translation has to reach the document just opened, even when a window outside the client is
// the active one and the focus cannot be relied on to find the editor.
TEST_F(Documents, OpenAndTranslateTranslatesAlsoWhileAnotherWindowIsActive)
{
    const std::string path = dir.write("form.att", "a=b").string();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    Open(CM_FILEOPENTRANSLATE, path);
    EXPECT_EQ(ActiveText(), "a\r\n\r\nb\r\n\r\n");
    EXPECT_TRUE(ActiveEditor()->IsModified());
}

TEST_F(Documents, TheSameFileOpenedTwiceMakesTwoIndependentDocuments)
{
    const std::string path = dir.write("form.att", "a=b").string();
    Open(CM_FILEOPENVIEW, path);
    mailtoEditFile *first = ActiveEditor();
    Open(CM_FILEOPENVIEW, path);
    mailtoEditFile *second = ActiveEditor();
    // Fatal on purpose: were both pointers the same editor, the comparisons below would say
    // nothing about two documents being independent.
    ASSERT_NE(first, second);
    // With everything selected, Insert replaces the text instead of adding to it, so the second
    // document holds just "changed".
    second->SelectAll();
    second->Insert("changed");
    EXPECT_EQ(Titles(), (std::vector<std::string>{path, path}));
    EXPECT_EQ(first->GetText(), "a=b");
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(second->GetText(), "changed");
}

// A round trip through the editor, opened and saved under another name, must give back the same
// bytes. Any conversion of line ends or of the character encoding on the way in or out would show
// as a difference.
TEST_F(Documents, FileBytesArriveAndLeaveUnchanged)
{
    // The loop puts in each byte value from 0 to 255 once, control characters and bytes that are
    // no valid UTF-8 on their own included.
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\r\n\n\r\r\n\xC3\xA9\xC3\r\n\0end"; // lone line ends, UTF-8, a cut sequence
    bytes += std::string(1, '\0');
    const std::string path = dir.write("bytes.dat", bytes).string();
    Open(CM_FILEOPENVIEW, path);
    const std::string copy = (dir / "copy.dat").string();
    chosen.push_back(copy);
    Run(CM_FILESAVEAS);
    EXPECT_EQ(testsupport::readBytes(copy), bytes);
    // Save As writes the copy only; the file that was opened must not be touched.
    EXPECT_EQ(testsupport::readBytes(path), bytes);
}

TEST_F(Documents, EachOpenDialogStartsEmptyWithTheFirstTypeSelected)
{
    const std::string path = dir.write("form.att", "a=b").string();
    ASSERT_TRUE(client.OpenDocumentFile(path));
    for (int command : {CM_FILEOPENVIEW, CM_FILEOPENTRANSLATE}) {
        // A value other than the expected 0 is planted before each command. Without it the check
        // of the requests below would also pass if the command never reset the index.
        AppFields().FileDialogSettings.FilterIndex = 3; // as a choice left behind would be
        Run(command);                                   // cancelled: no answer is queued
    }
    // Both dialogs were cancelled, so the document opened before them is still the only one, with
    // its text unchanged and nothing reported.
    EXPECT_EQ(Titles(), std::vector<std::string>{path});
    EXPECT_EQ(ActiveText(), "a=b");
    EXPECT_FALSE(ActiveEditor()->IsModified());
    EXPECT_TRUE(Reports().empty());

    // The requests are kept in the order of the commands, so the index pairs each one with its
    // title. The size is asserted first because the loop reads both entries.
    ASSERT_EQ(dialogs.requests.size(), 2u);
    const std::string titles[] = {"Open and View", "Open and Translate"};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &request = dialogs.requests[i];
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(request.kind, TOpenSaveDialog::Kind::Open);
        EXPECT_EQ(request.owner, &client);
        EXPECT_EQ(request.title, titles[i]);
        EXPECT_EQ(request.data.FileName, "");
        EXPECT_EQ(request.data.FilterIndex, 0);
        EXPECT_EQ(request.data.Flags, 0x1806u);
        EXPECT_EQ(request.data.Filter, DocumentFilter);
    }
}

TEST_F(Documents, TheChoiceOfFileTypeIsNotKept)
{
    const std::string path = dir.write("form.att", "a=b").string();
    // The answer function runs while the dialog is being asked, so it sees the index each dialog
    // starts with. The check after both commands covers what is left behind in the application's
    // fields.
    dialogs.answer = [&](const framework::testhook::FileDialogRequest &request) -> std::optional<std::string> {
        EXPECT_EQ(request.data.FilterIndex, 0);
        return path;
    };
    Run(CM_FILEOPENVIEW);
    Run(CM_FILEOPENTRANSLATE);
    EXPECT_EQ(AppFields().FileDialogSettings.FilterIndex, 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{path, path}));
}

TEST_F(Documents, ALongPathIsOpenedWhole)
{
    // Each folder name with its slash has 28 characters, so six of them give 168, and "form.att"
    // brings that to 176 before the test directory is added. The path is thus well beyond the 79
    // asserted below.
    std::string folders;
    for (int i = 0; i < 6; ++i)
        folders += "a-rather-long-folder-name-" + std::to_string(i) + "/";
    std::filesystem::create_directories(dir / folders);
    const std::string path = dir.write(folders + "form.att", "long").string();
    ASSERT_GT(path.size(), 79u);
    Open(CM_FILEOPENVIEW, path);
    EXPECT_EQ(Titles(), std::vector<std::string>{path});
    EXPECT_EQ(ActiveText(), "long");
}

// Six cases: each command that makes a document, after a normal and after a maximised window. The
// new window must match the one that was active when the command ran.
TEST_F(Documents, ADocumentTakesTheActiveOnesMaximisedState)
{
    const std::string path = dir.write("form.att", "a=b").string();
    for (int command : {CM_FILENEW, CM_FILEOPENVIEW, CM_FILEOPENTRANSLATE}) {
        for (bool maximized : {false, true}) {
            SCOPED_TRACE(std::to_string(command) + (maximized ? " after a maximised one" : " after a normal one"));
            client.CloseChildren();
            // Qt would maximise a window activated after a maximised one by
            // itself; the client's own rule is what is tested here.
            client.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
            Run(CM_FILENEW);
            TMDIChild *first = client.GetActiveMDIChild();
            ASSERT_NE(first, nullptr);
            if (maximized)
                first->showMaximized();
            else
                first->showNormal();
            if (command == CM_FILENEW)
                Run(command);
            else
                Open(command, path);
            TMDIChild *made = client.GetActiveMDIChild();
            // The state is worth comparing only if a second window was made; otherwise the first
            // would be compared with itself.
            ASSERT_NE(made, first);
            EXPECT_EQ(made->isMaximized(), maximized);
        }
    }
}

// Editors whose store is too small for the file, as an editor that leaves
// less room in its store than the size test allows would be.
class SmallStoreClient : public mailtoMDIClient {
protected:
    // The store offered by the client is left unused and the small one given instead. The file
    // therefore passes the size test and fails only later, when the editor tries to take it in.
    mailtoEditFile *MakeEditor(const std::string &fileName, const TextStore &) override
    {
        return new mailtoEditFile(nullptr, 0, {}, QRect(), fileName, &small);
    }
    // The test's file has 7 bytes, "a=b&c=d", which is more than this store takes.
    TextStore small{4};
};

class SmallStores : public Documents {
protected:
    SmallStores() : Documents(new SmallStoreClient) { }
};

TEST_F(SmallStores, AFileTheEditorCannotHoldOpensAsAnEmptyUntitledDocument)
{
    const std::string path = dir.write("form.att", "a=b&c=d").string();
    for (int command : {CM_FILEOPENVIEW, CM_FILEOPENTRANSLATE}) {
        SCOPED_TRACE(command);
        client.CloseChildren();
        recorder.clear();
        Open(command, path);
        // The title is neither the path nor a numbered one: the document has lost its file name,
        // and opening takes no number.
        EXPECT_EQ(Titles(), std::vector<std::string>{"Document"});
        EXPECT_EQ(ActiveText(), "");
        // The open counts as done, so Open and Translate still translated.
        EXPECT_EQ(ActiveEditor()->IsModified(), command == CM_FILEOPENTRANSLATE);
        // Exactly one box and no beep, unlike a file refused before its window is made.
        EXPECT_EQ(Reports(), std::vector<std::string>{
                                 BoxLine("Varnolt", "Unable to read file " + path + " from disk.", Icon::Warning)});
    }
}

} // namespace
} // namespace documentstest
