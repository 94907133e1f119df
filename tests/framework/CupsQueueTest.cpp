// Printing on a real print queue: a cupsd of the test's own with a cups-pdf
// queue as the default printer. The real print dialog is answered with
// Enter, the progress dialog's Cancel clicked with the mouse; what the queue
// was given is read back from cupsd, what it printed from cups-pdf's PDF.

#include "framework/TPrintProgressDialog.h"
#include "framework/TPrintDialogs.h"
#include "framework/TPrinter.h"
#include "platform/MessageBox.h"
#include "tests/framework/NumberedPages.h"
#include "tests/framework/PrivateCupsd.h"
#include "tests/framework/RealPrintDialog.h"

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace {

using printtest::NumberedPages;

class CupsQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cupsd = new printtest::PrivateCupsd; }
    static void TearDownTestSuite()
    {
        delete cupsd;
        cupsd = nullptr;
    }

    void SetUp() override
    {
        if (!cupsd->whyNot().empty())
            GTEST_SKIP() << "no print queue of our own: " << cupsd->whyNot();
        before = cupsd->outputFiles();
        jobsBefore = cupsd->jobs().size();
        owner.resize(300, 200);
        owner.show();
        dialogs.work = [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); };
    }
    void TearDown() override
    {
        if (cupsd->whyNot().empty())
            for (const auto &file : NewOutput())
                std::filesystem::remove(file);
    }

    // The files cups-pdf wrote since the case began.
    std::vector<std::filesystem::path> NewOutput() const
    {
        std::vector<std::filesystem::path> made;
        for (const auto &[file, changed] : cupsd->outputFiles())
            if (auto was = before.find(file); was == before.end() || was->second != changed)
                made.push_back(file);
        return made;
    }

    static printtest::PrivateCupsd *cupsd;
    // The jobs the queue was given in this case.
    std::size_t Jobs() const { return cupsd->jobs().size() - jobsBefore; }

    std::map<std::filesystem::path, std::filesystem::file_time_type> before;
    std::size_t jobsBefore = 0;
    QWidget owner;
    framework::testhook::PrintDialogAnswerer dialogs;
    platform::testhook::Recorder recorder;
};

printtest::PrivateCupsd *CupsQueue::cupsd = nullptr;

// The pages of cups-pdf's PDF. Their text does not survive its way through
// PostScript in a form pdftotext can read back, so their count is compared.
std::size_t PagesOf(const std::filesystem::path &pdf) { return printtest::PdfPages(pdf).size(); }

TEST_F(CupsQueue, AFinishedJobIsPrintedWhole)
{
    TPrinter printer; // the default printer: the queue
    ASSERT_EQ(printer.GetSetup().GetDeviceName(), printtest::PrivateCupsd::Queue);
    ASSERT_EQ(printer.GetPrinter().outputFormat(), QPrinter::NativeFormat);
    NumberedPages printout(4);
    ASSERT_TRUE(printer.Print(&owner, printout));
    EXPECT_TRUE(recorder.shown.empty());
    ASSERT_TRUE(cupsd->waitIdle());
    EXPECT_EQ(Jobs(), 1u);
    // The queue can read as idle a moment before the backend's file is there.
    printtest::WaitFor([&] { return !NewOutput().empty(); });
    const auto made = NewOutput();
    ASSERT_EQ(made.size(), 1u) << "cups-pdf wrote one PDF into " << cupsd->outputFolder() << "\n" << cupsd->log();
    EXPECT_EQ(PagesOf(made.front()), 4u);
    EXPECT_TRUE(printer.GetPrinter().outputFileName().isEmpty()) << "the printer prints to its queue again";
}

// A cancelled job never reaches the queue: the next job is the queue's only
// one, and the only PDF cups-pdf writes.
TEST_F(CupsQueue, CancelInTheProgressDialogPrintsNothing)
{
    TPrinter printer;
    ASSERT_EQ(printer.GetSetup().GetDeviceName(), printtest::PrivateCupsd::Queue);
    {
        framework::testhook::PrintProgressWatcher watcher;
        watcher.onPage = [](TPrintProgressDialog &progress, int page) {
            if (page == 12)
                QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
        };
        NumberedPages printout(30);
        EXPECT_FALSE(printer.Print(&owner, printout));
        EXPECT_EQ(printout.rendered.size(), 11u);
    }
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes().front().text, "'' not printed. Printing canceled.");

    NumberedPages next(2);
    ASSERT_TRUE(printer.Print(&owner, next));
    ASSERT_TRUE(cupsd->waitIdle());
    EXPECT_EQ(Jobs(), 1u) << "the queue was given the second job alone";
    printtest::WaitFor([&] { return !NewOutput().empty(); });
    const auto made = NewOutput();
    ASSERT_EQ(made.size(), 1u) << cupsd->log();
    EXPECT_EQ(PagesOf(made.front()), 2u);
}

// The paper and orientation chosen in Print Setup are those of the next job,
// the print dialog passed with Enter: Qt's dialog had put back the queue's
// default paper.
TEST_F(CupsQueue, PrintSetupsPaperReachesTheQueue)
{
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        TPrinter printer;
        ASSERT_EQ(printer.GetSetup().GetDeviceName(), printtest::PrivateCupsd::Queue);
        dialogs.work = [landscape](QDialog &dialog) {
            auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(paper, nullptr);
            paper->setFocus();
            QTest::keyClicks(paper, QStringLiteral("A5")); // the list's search by typing
            ASSERT_EQ(paper->currentText(), QStringLiteral("A5"));
            if (landscape)
                QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("landscape")), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
        ASSERT_TRUE(printer.Setup(&owner));
        dialogs.work = [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); };
        NumberedPages printout(1);
        ASSERT_TRUE(printer.Print(&owner, printout));
        ASSERT_TRUE(cupsd->waitIdle());
        printtest::WaitFor([&] { return !NewOutput().empty(); });
        const auto made = NewOutput();
        ASSERT_EQ(made.size(), 1u) << cupsd->log();
        const std::string info = testsupport::RunTool("/usr/bin/pdfinfo", {made.front().string()}).out;
        EXPECT_NE(info.find("(A5)"), std::string::npos) << info;
        std::filesystem::remove(made.front());
        before = cupsd->outputFiles();
    }
}

} // namespace
