// The keys every multi-document window has: Ctrl+F6 and Ctrl+Shift+F6 go
// to the next and previous document, Ctrl+F4 closes the active one.

#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"

#include <QtTest/QTest>

namespace {

// Begins each test with three empty documents, the one that Start leaves open and two made by New,
// with the keyboard focus in the last.
class DocumentKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        Frame().SendCommand(CM_FILENEW);
        Frame().SendCommand(CM_FILENEW);
        Settle();
        FocusActiveDocument();
    }
    // Needs an open document, since the active child is used without a test for null.
    std::string Active() { return Client().GetActiveMDIChild()->GetWindowTitle(); }
};

TEST_F(DocumentKeysTest, CtrlF6GoesToTheNextDocumentAndCtrlShiftF6ToThePreviousOne)
{
    ASSERT_EQ(Active(), "3 - Document");
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char *active;
    } steps[] = {
        {Qt::ControlModifier, "1 - Document"},
        {Qt::ControlModifier, "2 - Document"},
        {Qt::ControlModifier | Qt::ShiftModifier, "1 - Document"},
        {Qt::ControlModifier | Qt::ShiftModifier, "3 - Document"},
    };
    // The steps build on each other: from 3, next wraps round to 1 and then goes to 2, and
    // previous goes back to 1 and then wraps round to 3.
    for (const auto &step : steps) {
        Press(Qt::Key_F6, step.modifiers);
        EXPECT_EQ(Active(), step.active);
        EXPECT_TRUE(Client().GetActiveMDIChild()->isAncestorOf(QApplication::focusWidget()))
            << "typing goes on in the document that came forward";
    }
    EXPECT_EQ(Documents().size(), 3u);
    for (TMDIChild *document : Documents())
        EXPECT_EQ(Editor(document).GetText(), "");
}

TEST_F(DocumentKeysTest, CtrlF4ClosesTheActiveDocumentAskingFirstWhenItChanged)
{
    Press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_TRUE(boxes.boxes().empty()) << "an unchanged document closes without a question";

    // The document that had the focus is gone, so the focus is put into the one now active before
    // anything is typed.
    FocusActiveDocument();
    const std::string changed = Active();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kept"));
    // Cancel at the prompt must leave both the document and its place as the active one untouched.
    boxes.answers = {platform::Answer::Cancel};
    Press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u) << "the save prompt";
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Active(), changed);

    // No drops the typed text, so the same key now closes the document.
    boxes.answers = {platform::Answer::No};
    Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Documents().size(), 1u);
}

} // namespace
