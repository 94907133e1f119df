// A print job as the printer object runs it: the print dialog, the pages
// while they exist, copies, the progress dialog with its Cancel, the owner
// disabled meanwhile, and the failure report. Printed for real, to PDF.

#include "framework/TPrintDialogs.h"
#include "framework/TPrintProgressDialog.h"
#include "framework/TPrinter.h"
#include "framework/TPrintout.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using framework::testhook::PrintDialogAnswerer;
using framework::testhook::PrintDialogRequest;
using framework::testhook::PrintProgressWatcher;

// The pages of a PDF file: its page objects, not the page tree.
int PdfPages(const std::filesystem::path &file)
{
    const std::string pdf = testsupport::readBytes(file);
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// A printout of `pages` pages, each with its number on it, that notes which
// pages it rendered.
class NumberedPages : public TPrintout {
public:
    explicit NumberedPages(int pages, int minPage = 0, int maxPage = 0)
        : TPrintout(""), pages_(pages), min_(minPage), max_(maxPage)
    {
    }

    void QueryPageRange(int &minPage, int &maxPage, int &selFrom, int &selTo) override
    {
        minPage = min_;
        maxPage = max_;
        selFrom = selTo = 0;
    }
    void PrepareJob() override { prepared = DC != nullptr && PageSize.width() > 0 && PageSize.height() > 0; }
    bool PageExists(int page) override { return pages_ < 0 || page <= pages_; }
    void RenderPage(int page, QRect &area) override
    {
        rendered.push_back(page);
        areas.push_back(area);
        DC->drawText(100, 100, QString::number(page));
    }

    bool prepared = false;
    std::vector<int> rendered;
    std::vector<QRect> areas;

private:
    int pages_, min_, max_;
};

class PrintJob : public ::testing::Test {
protected:
    PrintJob()
    {
        owner.resize(300, 200);
        owner.show();
        dialogs.answer = [this](const PrintDialogRequest &, TPrinter::TData &data) {
            if (chooseCopies)
                data.Copies = chooseCopies;
            return answerOk;
        };
    }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const platform::testhook::Shown &box : recorder.boxes())
            boxes.push_back(box.caption + "|" + box.text);
        return boxes;
    }

    testsupport::TempDir dir;
    std::filesystem::path pdf = dir / "out.pdf";
    TPrinter printer{"PDF", "pdf", pdf.string()};
    QWidget owner;
    PrintDialogAnswerer dialogs;
    platform::testhook::Recorder recorder;
    bool answerOk = true;
    std::uint16_t chooseCopies = 0;
};

TEST_F(PrintJob, PrintsThePagesThatExist)
{
    struct Case {
        int pages;
        std::uint16_t copies;
        int pdfPages;
        std::vector<int> rendered;
    } cases[] = {
        {1, 1, 1, {1}},
        {3, 1, 3, {1, 2, 3}},
        {2, 2, 4, {1, 2, 1, 2}}, // the PDF printer makes no copies itself
    };
    for (const Case &c : cases) {
        NumberedPages printout(c.pages);
        chooseCopies = c.copies;
        ASSERT_TRUE(printer.Print(&owner, printout)) << c.pages;
        EXPECT_TRUE(printout.prepared);
        EXPECT_EQ(printout.rendered, c.rendered) << c.pages;
        EXPECT_EQ(PdfPages(pdf), c.pdfPages) << c.pages;
        const QPrinter &device = printer.GetPrinter();
        for (const QRect &area : printout.areas)
            EXPECT_EQ(area, QRect(0, 0, device.width(), device.height()));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintJob, WithoutAPageRangeTheDialogOffersNoneAndTheJobRunsTo32767)
{
#ifdef VARNOLT_SANITIZED
    GTEST_SKIP() << "32,767 pages take minutes under the sanitizers; the ordinary build prints them";
#endif
    NumberedPages printout(-1); // every page exists
    ASSERT_TRUE(printer.Print(&owner, printout));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const PrintDialogRequest &request = dialogs.requests.front();
    EXPECT_EQ(request.kind, TPrintDialogs::Kind::Print);
    EXPECT_EQ(request.owner, &owner);
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoPageNums);
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoSelection);
    ASSERT_FALSE(printout.rendered.empty());
    EXPECT_EQ(printout.rendered.front(), 1);
    EXPECT_EQ(printout.rendered.back(), 32767);
}

TEST_F(PrintJob, APageRangeChosenInTheDialogIsPrinted)
{
    NumberedPages printout(9, 1, 9);
    dialogs.answer = [](const PrintDialogRequest &request, TPrinter::TData &data) {
        EXPECT_FALSE(request.data.Flags & TPrintDialogs::NoPageNums);
        EXPECT_EQ(request.data.MinPage, 1);
        EXPECT_EQ(request.data.MaxPage, 9);
        data.Flags |= TPrintDialogs::PageNums;
        data.FromPage = 3;
        data.ToPage = 4;
        return true;
    };
    ASSERT_TRUE(printer.Print(&owner, printout));
    EXPECT_EQ(printout.rendered, (std::vector<int>{3, 4}));
    EXPECT_EQ(PdfPages(pdf), 2);
}

TEST_F(PrintJob, CancelInThePrintDialogPrintsNothingAndShowsNothing)
{
    answerOk = false;
    NumberedPages printout(2);
    EXPECT_FALSE(printer.Print(&owner, printout));
    EXPECT_FALSE(printout.prepared);
    EXPECT_TRUE(printout.rendered.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_EQ(printer.GetSetup().Error, 0u);
}

TEST_F(PrintJob, TheProgressDialogShowsTheJobWhileTheOwnerIsDisabled)
{
    PrintProgressWatcher watcher;
    std::vector<std::vector<std::string>> shown;
    std::vector<bool> ownerEnabled;
    watcher.onPage = [&](TPrintProgressDialog &progress, int) {
        shown.push_back(progress.GetLines());
        ownerEnabled.push_back(owner.isEnabled());
        EXPECT_EQ(progress.windowTitle(), QStringLiteral("Printing"));
        EXPECT_TRUE(progress.isVisible());
    };
    NumberedPages printout(2);
    ASSERT_TRUE(printer.Print(&owner, printout));
    const std::string device = "PDF on " + pdf.string();
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Now printing", " on the", device, "Page 1"},
                                                            {"Now printing", " on the", device, "Page 2"}}));
    EXPECT_EQ(ownerEnabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(PrintJob, CancelInTheProgressDialogStopsTheJobWithItsReport)
{
    for (int cancelAt : {1, 3}) {
        recorder.clear();
        PrintProgressWatcher watcher;
        watcher.onPage = [&](TPrintProgressDialog &progress, int page) {
            if (page != cancelAt)
                return;
            // Closing from the system menu does nothing; Cancel is pressed once.
            progress.close();
            EXPECT_TRUE(progress.isVisible());
            progress.CancelButton()->click();
            EXPECT_FALSE(progress.CancelButton()->isEnabled());
        };
        NumberedPages printout(5);
        EXPECT_FALSE(printer.Print(&owner, printout));
        EXPECT_EQ(int(printout.rendered.size()), cancelAt - 1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Print Error|'' not printed. Printing canceled."});
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes().front().icon, platform::Icon::Stop);
        EXPECT_EQ(recorder.boxes().front().owner, &owner);
        EXPECT_TRUE(recorder.beeps().empty());
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "a cancelled job leaves no printout";
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST_F(PrintJob, AJobThatCannotStartIsReportedAsAnError)
{
    TPrinter nowhere("PDF", "pdf", (dir / "missing" / "out.pdf").string());
    NumberedPages printout(1);
    EXPECT_FALSE(nowhere.Print(&owner, printout));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Print Error|'' not printed. Error encountered during print."});
    EXPECT_TRUE(owner.isEnabled());
}

TEST(PrintFailure, EachCauseHasItsReason)
{
    using Failure = TPrinter::Failure;
    struct Case {
        Failure failure;
        const char *text;
    } cases[] = {
        {Failure::General, "'Job' not printed. Error encountered during print."},
        {Failure::Canceled, "'Job' not printed. Printing canceled."},
        {Failure::Aborted, "'Job' not printed. Printing aborted in Print Manager."},
        {Failure::DiskSpace, "'Job' not printed. Out of disk space."},
        {Failure::Memory, "'Job' not printed. Out of memory."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPrinter::FailureText("Job", c.failure), c.text);
}

TEST_F(PrintJob, TheSetUpDialogIsAskedForThePrintersSettings)
{
    printer.GetSetup().Error = 7; // a failed dialog before
    EXPECT_TRUE(printer.Setup(&owner));
    answerOk = false;
    EXPECT_FALSE(printer.Setup(&owner));
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].kind, TPrintDialogs::Kind::Setup);
    EXPECT_EQ(dialogs.requests[0].owner, &owner);
    EXPECT_EQ(dialogs.requests[0].data.GetDeviceName(), "PDF");
    EXPECT_EQ(printer.GetSetup().Error, 0u);
    EXPECT_TRUE(recorder.shown.empty());
}

} // namespace
