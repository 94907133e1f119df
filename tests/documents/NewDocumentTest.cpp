// New: the numbers and titles of new documents, and a window that cannot be made.

#include "documents/DocumentNotices.h"
#include "tests/documents/DocumentsFixture.h"

namespace documentstest {
namespace {

using namespace documents;

// The count moves on with each New and is not set back by closing windows. Two New commands give 1
// and 2, the opened file shows its bare path, and the next New gives 3. After every window is
// closed the next one is 4, not 1.
TEST_F(Documents, NumbersAreNeverReused)
{
    const std::string path = dir.write("form.att", "a=b").string();
    Run(CM_FILENEW); // as start-up does
    Run(CM_FILENEW);
    ASSERT_TRUE(client.OpenDocumentFile(path)); // opening takes no number
    Run(CM_FILENEW);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"1 - Document", "2 - Document", path, "3 - Document"}));
    Run(CM_CLOSECHILDREN);
    ASSERT_TRUE(Titles().empty());
    Run(CM_FILENEW);
    EXPECT_EQ(Titles(), std::vector<std::string>{"4 - Document"});
    EXPECT_TRUE(Reports().empty());
}

// Save As replaces the name but keeps the number: a document made by New becomes "1 - " and the
// path, while an opened one had no number and shows the new path alone.
TEST_F(Documents, TheTitleFollowsTheFileName)
{
    const std::string saved = (dir / "order.att").string();
    const std::string opened = dir.write("opened.att", "a=b").string();
    Run(CM_FILENEW);
    ActiveEditor()->Insert("x");
    // The answer is queued before the command runs, because the dialog asks for it while the
    // command is still being carried out.
    chosen.push_back(saved);
    Run(CM_FILESAVEAS);
    EXPECT_EQ(Titles(), std::vector<std::string>{"1 - " + saved});

    ASSERT_TRUE(client.OpenDocumentFile(opened));
    const std::string renamed = (dir / "renamed.att").string();
    ActiveEditor()->Insert("y");
    chosen.push_back(renamed);
    Run(CM_FILESAVEAS);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"1 - " + saved, renamed}));
}

TEST_F(Documents, TheNewDocumentIsActiveWithTheFocusInItsEditor)
{
    Run(CM_FILENEW);
    Run(CM_FILENEW);
    TMDIChild *second = client.GetActiveMDIChild();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetWindowTitle(), "2 - Document");
    EXPECT_EQ(QApplication::focusWidget(), second->GetClientWindow());
    EXPECT_EQ(second->GetIconId(), DocumentIconId);

    // Activating another window must move the focus into that window's own editor, or typing would
    // go on into the document left behind.
    client.setActiveSubWindow(client.GetChildren().front());
    EXPECT_EQ(QApplication::focusWidget(), client.GetChildren().front()->GetClientWindow());
}

TEST_F(Documents, TheWindowCommandsNeedADocumentWindow)
{
    const int commands[] = {CM_CASCADECHILDREN, CM_TILECHILDREN, CM_ARRANGEICONS, CM_CLOSECHILDREN};
    for (int command : commands)
        EXPECT_FALSE(Enabled(command)) << command;
    Run(CM_FILENEW);
    for (int command : commands)
        EXPECT_TRUE(Enabled(command)) << command;
}

// Editors whose window set-up fails while `failing` is set.
class FailingEditor : public mailtoEditFile {
public:
    using mailtoEditFile::mailtoEditFile;
    // Static, because the editors are made inside the client and the test holds none of them when
    // the switch must be set.
    static inline bool failing = false;

protected:
    bool SetupWindow() override { return !failing && mailtoEditFile::SetupWindow(); }
};

class FailingClient : public mailtoMDIClient {
protected:
    // The client gets its editors through this override, so New and both ways of opening meet the
    // failing set-up without any change to the client's own code.
    mailtoEditFile *MakeEditor(const std::string &fileName, const TextStore &store) override
    {
        return new FailingEditor(nullptr, 0, {}, QRect(), fileName, &store);
    }
};

class FailingWindows : public Documents {
protected:
    FailingWindows() : Documents(new FailingClient) { }
    // Reset here and not at the end of the test, since a fatal assertion leaves the test body
    // early and the switch would stay on for later tests.
    ~FailingWindows() override { FailingEditor::failing = false; }
};

TEST_F(FailingWindows, AWindowThatCannotBeMadeIsReportedAndLeavesTheOthers)
{
    const std::string path = dir.write("form.att", "a=b").string();
    Run(CM_FILENEW);
    FailingEditor::failing = true;
    const std::vector<std::string> failed = {BeepLine(Beep::Stop),
                                             BoxLine(CannotCreateChild.caption, CannotCreateChild.text, Icon::Stop)};
    Run(CM_FILENEW);
    EXPECT_EQ(Reports(), failed);
    recorder.clear();
    EXPECT_FALSE(client.OpenDocumentFile(path));
    EXPECT_EQ(Reports(), failed);
    recorder.clear();
    Open(CM_FILEOPENTRANSLATE, path);
    EXPECT_EQ(Reports(), failed); // and no translation is attempted
    EXPECT_EQ(Titles(), std::vector<std::string>{"1 - Document"});
    // The window made before the failures is still the active one, and it is empty, so nothing of
    // the file has reached it.
    EXPECT_EQ(ActiveText(), "");

    FailingEditor::failing = false;
    Run(CM_FILENEW);
    // The New that failed had already taken number 2, so the next window is 3. The two failed
    // opens took no number.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"1 - Document", "3 - Document"}));
}

} // namespace
} // namespace documentstest
