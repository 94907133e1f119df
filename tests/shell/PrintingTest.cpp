// Printing in the running program, from the File menu by keys through the
// real print dialog: the document and focus the user had stay theirs, and
// the frame cannot be closed under a running job.

#include "tests/shell/AppFixture.h"

#include "editor/AppFields.h"
#include "framework/TPrintDialogs.h"
#include "framework/TPrintProgressDialog.h"
#include "framework/TPrinter.h"
#include "tests/framework/RealPrintDialog.h"

#include <QWindow>
#include <QtTest/QTest>

namespace {

using framework::testhook::PrintDialogAnswerer;
using framework::testhook::PrintProgressWatcher;

class PrintingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        delete AppFields().AppPrinter;
        AppFields().AppPrinter = new TPrinter("PDF", "pdf", pdf.string());
        // Print pressed with Enter, as in a fresh dialog.
        printDialogs.work = [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); };
    }

    // A new document holding `text`, typed in.
    mailtoEditFile &NewDocument(const QString &text)
    {
        ChooseFromMenu(Qt::Key_F, Qt::Key_N);
        mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
        QTest::keyClicks(&editor, text);
        return editor;
    }

    // Opens a menu of the menu bar with Alt and its letter, then picks an item by its letter.
    void ChooseFromMenu(Qt::Key menu, Qt::Key item)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &Frame(), menu, Qt::AltModifier);
        Settle();
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the menu opened";
        QTest::keyClick(popup, item);
        Settle();
    }

    void Print()
    {
        std::filesystem::remove(pdf);
        ChooseFromMenu(Qt::Key_F, Qt::Key_P);
    }

    std::filesystem::path pdf = dir / "printed.pdf";
    PrintDialogAnswerer printDialogs;
    printtest::QtBoxCloser qtBoxes;
};

TEST_F(PrintingTest, AfterEveryJobTheSameDocumentIsActiveWithTheKeyboardFocus)
{
    FocusActiveDocument();
    mailtoEditFile &first = NewDocument(QStringLiteral("first=one"));
    NewDocument(QStringLiteral("second=two"));
    NewDocument(QStringLiteral("third=three"));
    // The user clicks into the first one.
    QTest::mouseClick(first.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    ASSERT_EQ(&Editor(Client().GetActiveMDIChild()), &first);
    ASSERT_EQ(QApplication::focusWidget(), &first);

    for (int job = 1; job <= 2; ++job) {
        Print();
        EXPECT_NE(printtest::PdfText(pdf).find("first=one"), std::string::npos) << "job " << job;
        EXPECT_EQ(printtest::PdfText(pdf).find("second"), std::string::npos) << "job " << job;
        EXPECT_EQ(&Editor(Client().GetActiveMDIChild()), &first) << "job " << job;
        EXPECT_EQ(QApplication::focusWidget(), &first) << "job " << job;
    }
    EXPECT_EQ(printDialogs.requests.size(), 2u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(qtBoxes.texts.empty());
}

// The window manager's close (its close button, Alt+F4) reaches the frame as
// a close request of its window, which goes through the window system.
TEST_F(PrintingTest, TheFramesOwnCloseIsRefusedWhileAJobRuns)
{
    FocusActiveDocument();
    mailtoEditFile &editor = Editor(Client().GetActiveMDIChild());
    std::string text;
    for (int line = 1; line <= 150; ++line)
        text += "line " + std::to_string(line) + "\r\n";
    ASSERT_TRUE(editor.SetText(text));
    QTest::keyClicks(&editor, QStringLiteral("x")); // a changed document: closing would ask to save it
    std::vector<int> pages;
    std::size_t boxesDuringJob = 0;
    bool visibleDuringJob = true;
    PrintProgressWatcher watcher;
    watcher.onPage = [&](TPrintProgressDialog &, int page) {
        pages.push_back(page);
        if (page == 1)
            Frame().windowHandle()->close();
        boxesDuringJob = boxes.shown.size();
        visibleDuringJob = visibleDuringJob && Frame().isVisible();
    };
    Print();
    ASSERT_GE(pages.size(), 2u) << "the job runs to its end";
    EXPECT_EQ(boxesDuringJob, 0u) << "no save question over the job";
    EXPECT_TRUE(visibleDuringJob);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(printtest::PdfPages(pdf).size(), pages.size());
    EXPECT_TRUE(boxes.shown.empty());

    // Once the job has ended, the frame's close asks as always.
    Frame().windowHandle()->close();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes().front().text.find("This file has changed."), std::string::npos);
}

} // namespace
