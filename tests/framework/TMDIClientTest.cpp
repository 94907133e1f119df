// The MDI client and its document windows: titles, closing by every way,
// the window commands and their enabling.

#include "framework/TMDIClient.h"

#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/TEditFile.h"
#include "framework/TFrameWindow.h"
#include "framework/TMDIChild.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using platform::Answer;

// Each test gets a shown frame around an empty client. Member order matters: `answers` refers into
// `recorder`, `frame` is built from `client`, and the recorder, declared first, is still there
// while the frame is torn down.
class MDIClient : public ::testing::Test {
protected:
    // The client is made with new and handed to the frame as its content; the fixture keeps only a
    // reference and does not delete it.
    MDIClient() : client(*new TMDIClient), frame("Varnolt", &client)
    {
        QCoreApplication::setApplicationName("Varnolt");
        frame.resize(800, 600);
        frame.Create();
        frame.show();
    }

    // A document window around a file editor; `edited` makes it modified.
    TMDIChild *Add(const std::string &title, const std::string &fileName = {}, bool edited = false)
    {
        auto *editor = new TEditFile;
        auto *child = new TMDIChild(client, title, editor);
        // Runs the set-up of the child and its editor, and reports a failure if the client refuses
        // it.
        EXPECT_TRUE(client.CreateChild(child));
        // Named after set-up, which would try to read the file.
        if (!fileName.empty())
            editor->SetFileName(fileName);
        // Inserting text is what sets the modified flag, so that closing the window leads to a
        // question.
        if (edited)
            editor->Insert("edit");
        return child;
    }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (TMDIChild *child : client.GetChildren())
            titles.push_back(child->GetWindowTitle());
        return titles;
    }

    platform::testhook::Recorder recorder;
    // Replies for the questions to come, used from the front. Queue one for each question a test
    // will cause.
    std::deque<Answer> &answers = recorder.answers;
    // The first line of each question since the recorder was last cleared.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> lines;
        // The first line ends at a CR. If there is none, find gives npos and substr keeps the
        // whole text.
        for (const platform::testhook::Shown &box : recorder.boxes())
            lines.push_back(box.text.substr(0, box.text.find('\r')));
        return lines;
    }
    TMDIClient &client;
    TFrameWindow frame;
};

// Title and file name are joined by " - ". Without a file name "Document" takes its place, and
// without a title the dash is dropped too. The composed text must reach the Qt window as well,
// while GetTitle still gives the part passed in.
TEST_F(MDIClient, TheTitleIsComposedWheneverTheFileNameIsSet)
{
    struct Case {
        std::string title;
        std::string fileName;
        std::string shown;
    } cases[] = {
        {"1", "", "1 - Document"},
        {"1", "/forms/order.att", "1 - /forms/order.att"},
        {"", "/forms/order.att", "/forms/order.att"},
        {"", "", "Document"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        TMDIChild *child = Add(c.title, c.fileName);
        EXPECT_EQ(child->GetWindowTitle(), c.shown);
        EXPECT_EQ(child->windowTitle().toStdString(), c.shown);
        EXPECT_EQ(child->GetTitle(), c.title);
        // Closes the window before the next row.
        child->Destroy();
    }
}

// An unmodified window closes without a question. For a modified one, No discards the changes and
// closes, while Cancel keeps the window open.
TEST_F(MDIClient, TheCloseBoxAsksTheEditorFirst)
{
    struct Case {
        const char *name;
        bool edited;
        std::deque<Answer> answers;
        bool closes;
    } cases[] = {
        {"unmodified", false, {}, true},
        {"modified, No", true, {Answer::No}, true},
        {"modified, Cancel", true, {Answer::Cancel}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMDIChild *child = Add("1", {}, c.edited);
        answers = c.answers;
        // Empties the list of boxes shown but leaves the replies just queued, which the close
        // below relies on.
        recorder.clear();
        child->close();
        EXPECT_EQ(Asked(), c.edited ? std::vector<std::string>{"Document"} : std::vector<std::string>{});
        EXPECT_EQ(client.GetChildren().size(), c.closes ? 0u : 1u);
        // Clears away a window that Cancel kept, so each row begins with an empty client and its
        // count of 0 or 1 holds.
        answers = {Answer::No};
        client.CloseChildren();
    }
}

// Closing goes in two rounds: each window is asked first, and they close only if none refuses.
// Here "/b" is cancelled, so "/c" is not asked, and "/a" stays open although its answer was No.
TEST_F(MDIClient, CloseAllStopsAtTheFirstRefusalAndClosesNone)
{
    Add("1", "/a", true);
    Add("2", "/b", true);
    Add("3", "/c", true);
    answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(client.CloseChildren());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(Titles().size(), 3u);

    recorder.clear();
    answers = {Answer::No, Answer::No, Answer::No};
    EXPECT_TRUE(frame.CanClose()); // the frame asks the client, which asks each window
    EXPECT_EQ(Asked(), (std::vector<std::string>{"/a", "/b", "/c"}));
    // CanClose only asked and closed nothing, so the command asks the three windows again and
    // needs three new answers.
    answers = {Answer::No, Answer::No, Answer::No};
    EXPECT_TRUE(frame.SendCommand(CM_CLOSECHILDREN));
    EXPECT_TRUE(Titles().empty());
}

// The window added last is active. When it goes, the remaining one takes over, and with none left
// the result is null rather than a stale pointer.
TEST_F(MDIClient, TheActiveWindowFollowsClosing)
{
    TMDIChild *first = Add("1");
    TMDIChild *second = Add("2");
    EXPECT_EQ(client.GetActiveMDIChild(), second);
    second->Destroy();
    EXPECT_EQ(client.GetActiveMDIChild(), first);
    first->Destroy();
    EXPECT_EQ(client.GetActiveMDIChild(), nullptr);
}

TEST_F(MDIClient, ArrangeIconsLinesMinimisedWindowsUpAlongTheBottom)
{
    TMDIChild *a = Add("1");
    TMDIChild *open = Add("2");
    TMDIChild *b = Add("3");
    a->showMinimized();
    b->showMinimized();
    // The icons are scattered first so that arranging has something to do. `a` is put farther
    // right than `b`, yet must still come first in the row.
    a->move(300, 40);
    b->move(10, 200);
    const QRect openBefore = open->geometry();
    EXPECT_TRUE(frame.SendCommand(CM_ARRANGEICONS));
    // QRect::bottom and right name the last pixel inside, so equal bottoms mean flush with the
    // viewport, and the next icon starts at right + 1 with no gap or overlap.
    const int bottom = client.viewport()->rect().bottom();
    EXPECT_EQ(a->geometry().bottom(), bottom);
    EXPECT_EQ(b->geometry().bottom(), bottom);
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), a->geometry().right() + 1);
    EXPECT_EQ(open->geometry(), openBefore);
}

// Compares each pair of windows once, three pairs for three windows. Edges that merely touch do
// not count as intersecting.
TEST_F(MDIClient, TileLeavesNoWindowOverAnother)
{
    std::vector<TMDIChild *> children = {Add("1"), Add("2"), Add("3")};
    EXPECT_TRUE(frame.SendCommand(CM_TILECHILDREN));
    for (std::size_t i = 0; i < children.size(); ++i)
        for (std::size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry())) << i << " and " << j;
}

TEST_F(MDIClient, AWindowWhoseSetUpFailsIsNotKept)
{
    class Refusing : public QWidget, public TWindow {
    public:
        // QWidget is the first base, so it is already constructed when TWindow is given a
        // reference to it.
        Refusing() : TWindow(static_cast<QWidget &>(*this)) { }

    protected:
        bool SetupWindow() override { return false; }
    };
    // The failure of the editor's set-up must pass through its child window and come back as the
    // result of CreateChild.
    EXPECT_FALSE(client.CreateChild(new TMDIChild(client, "1", new Refusing)));
    EXPECT_TRUE(client.GetChildren().empty());
    // The client's own list and Qt's list of subwindows are kept separately, so a refused window
    // could linger in one of them.
    EXPECT_TRUE(client.subWindowList().isEmpty());
}

} // namespace
