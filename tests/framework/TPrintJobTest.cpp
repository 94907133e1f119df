// A print job as the printer object runs it: the print dialog, the pages
// while they exist, copies, the progress dialog with its Cancel, the owner
// disabled meanwhile, and the failure report. Printed for real, to PDF.

#include "framework/TPrintDialogs.h"
#include "framework/TPrintProgressDialog.h"
#include "framework/TPrinter.h"
#include "framework/TPrintout.h"
#include "platform/MessageBox.h"
#include "tests/framework/NumberedPages.h"
#include "tests/framework/RealPrintDialog.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/TempDir.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using framework::testhook::PrintDialogAnswerer;
using framework::testhook::PrintDialogRequest;
using framework::testhook::PrintProgressWatcher;
using printtest::NumberedPages;

// The pages of a PDF file: its page objects, not the page tree.
int PdfPages(const std::filesystem::path &file)
{
    // The look-ahead refuses a further letter, so "/Type /Page" and "/Type/Page" count while
    // "/Type /Pages", the tree, does not.
    const std::string pdf = testsupport::readBytes(file);
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Gives a test a PDF printer writing into a temporary folder, a visible owner window, an answered
// print dialog and a recorder of message boxes. Tests steer the dialog through answerOk and
// chooseCopies, or set their own answer or work on it.
class PrintJob : public ::testing::Test {
protected:
    PrintJob()
    {
        owner.resize(300, 200);
        owner.show();
        // Reads chooseCopies and answerOk when the dialog is asked for, not now, so a test may
        // change them between two jobs.
        dialogs.answer = [this](const PrintDialogRequest &, TPrinter::TData &data) {
            if (chooseCopies)
                data.Copies = chooseCopies;
            return answerOk;
        };
    }

    // Joins caption and text with a bar, so that one comparison covers the number of boxes, their
    // order and their words.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const platform::testhook::Shown &box : recorder.boxes())
            boxes.push_back(box.caption + "|" + box.text);
        return boxes;
    }

    // The order of these members counts: pdf is built from dir and printer from pdf, and members
    // are initialised in the order they are declared.
    testsupport::TempDir dir;
    std::filesystem::path pdf = dir / "out.pdf";
    TPrinter printer{"PDF", "pdf", pdf.string()};
    QWidget owner;
    PrintDialogAnswerer dialogs;
    platform::testhook::Recorder recorder;
    bool answerOk = true;
    // 0 leaves the copies as the dialog was given them.
    std::uint16_t chooseCopies = 0;
};

TEST_F(PrintJob, PrintsThePagesThatExist)
{
    // pages times copies gives pdfPages: 2 pages in 2 copies make 4, rendered 1, 2, 1, 2, a full
    // set before the next one starts.
    struct Case {
        int pages;
        std::uint16_t copies;
        int pdfPages;
        std::vector<int> rendered;
    } cases[] = {
        {1, 1, 1, {1}}, {3, 1, 3, {1, 2, 3}}, {2, 2, 4, {1, 2, 1, 2}}, // the PDF printer makes no copies itself
    };
    for (const Case &c : cases) {
        NumberedPages printout(c.pages);
        chooseCopies = c.copies;
        ASSERT_TRUE(printer.Print(&owner, printout)) << c.pages;
        EXPECT_TRUE(printout.prepared);
        EXPECT_EQ(printout.rendered, c.rendered) << c.pages;
        EXPECT_EQ(PdfPages(pdf), c.pdfPages) << c.pages;
        // A page gets the whole device, from its origin, as the area to draw in.
        const QPrinter &device = printer.GetPrinter();
        for (const QRect &area : printout.areas)
            EXPECT_EQ(area, QRect(0, 0, device.width(), device.height()));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintJob, WithoutAPageRangeTheDialogOffersNone)
{
    // Made without a page range, unlike the printout of pages 1 to 9 further down, so both flags
    // that switch a choice off must reach the dialog.
    NumberedPages printout(2);
    ASSERT_TRUE(printer.Print(&owner, printout));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const PrintDialogRequest &request = dialogs.requests.front();
    EXPECT_EQ(request.kind, TPrintDialogs::Kind::Print);
    EXPECT_EQ(request.owner, &owner);
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoPageNums);
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoSelection);
}

// The real dialog, its options opened and Print pressed with the mouse: a
// page choice shows only where the printout offers pages.
TEST_F(PrintJob, TheRealPrintDialogShowsAPageChoiceOnlyWhereThePrintoutOffersOne)
{
    struct Case {
        const char *name;
        int minPage, maxPage;
        bool choiceShown;
    } cases[] = {
        {"no page range, no selection", 0, 0, false},
        {"pages 1 to 9", 1, 9, true},
    };
    for (const Case &c : cases) {
        std::vector<std::string> shown;
        // Runs inside Print while the real dialog is up, and pressing Print in it lets the job go
        // on. The options are opened first because the page choices are read from what is showing.
        dialogs.work = [&](QDialog &dialog) {
            QAbstractButton *options = printtest::ButtonReading(dialog, QStringLiteral("&Options >>"));
            ASSERT_NE(options, nullptr);
            QTest::mouseClick(options, Qt::LeftButton);
            shown = printtest::PageChoicesShown(dialog);
            QAbstractButton *print = printtest::ButtonReading(dialog, QStringLiteral("&Print"));
            ASSERT_NE(print, nullptr);
            QTest::mouseClick(print, Qt::LeftButton);
        };
        // Gathers the text of boxes that Qt puts up by itself, so an unexpected one shows up in
        // texts below.
        printtest::QtBoxCloser qtBoxes;
        NumberedPages printout(2, c.minPage, c.maxPage);
        EXPECT_TRUE(printer.Print(&owner, printout)) << c.name;
        EXPECT_EQ(!shown.empty(), c.choiceShown) << c.name << ": " << testing::PrintToString(shown);
        EXPECT_EQ(printtest::PdfPages(pdf).size(), 2u) << c.name;
        EXPECT_TRUE(qtBoxes.texts.empty()) << c.name;
        // The next round starts with no file at the output path, as the first one did.
        std::filesystem::remove(pdf);
    }
}

// The job prints its pages first to last; the dialog offers no order it
// would then ignore (Qt's "Reverse" box printed page 1 first all the same).
TEST_F(PrintJob, TheRealPrintDialogOffersNoReversedOrder)
{
    // Starts as true, so the test fails if the callback does not get as far as looking for the
    // box.
    bool reverseShown = true;
    dialogs.work = [&](QDialog &dialog) {
        QAbstractButton *options = printtest::ButtonReading(dialog, QStringLiteral("&Options >>"));
        ASSERT_NE(options, nullptr);
        QTest::mouseClick(options, Qt::LeftButton);
        QAbstractButton *reverse = printtest::ButtonReading(dialog, QStringLiteral("Reverse"));
        reverseShown = reverse != nullptr;
        // Where the box does show it is ticked and the work goes on, so the dialog still closes
        // and the job ends.
        if (reverse)
            QTest::mouseClick(reverse, Qt::LeftButton);
        QAbstractButton *print = printtest::ButtonReading(dialog, QStringLiteral("&Print"));
        ASSERT_NE(print, nullptr);
        QTest::mouseClick(print, Qt::LeftButton);
    };
    printtest::QtBoxCloser qtBoxes;
    NumberedPages printout(2, 0, 0);
    EXPECT_TRUE(printer.Print(&owner, printout));
    EXPECT_FALSE(reverseShown);
    EXPECT_EQ(printtest::PdfPages(pdf).size(), 2u);
}

// However many pages a printout says exist, the job ends at page 32,767.
TEST_F(PrintJob, NoJobGoesBeyondPage32767)
{
    // The printout offers 32760 to 40000 and the limit cuts that to eight pages, 32760 to 32767;
    // 32,767 is the largest signed 16-bit number.
    NumberedPages printout(-1, 32760, 40000); // every page exists
    ASSERT_TRUE(printer.Print(&owner, printout));
    EXPECT_EQ(printout.rendered, (std::vector<int>{32760, 32761, 32762, 32763, 32764, 32765, 32766, 32767}));
}

TEST_F(PrintJob, APageRangeChosenInTheDialogIsPrinted)
{
    NumberedPages printout(9, 1, 9);
    // Replaces the fixture's answer. The request shows what the printout offered; data goes back
    // to the printer, where the PageNums flag comes with the chosen FromPage and ToPage.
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
    // Both ends of the range are included: 3 to 4 gives two pages.
    EXPECT_EQ(printout.rendered, (std::vector<int>{3, 4}));
    EXPECT_EQ(PdfPages(pdf), 2);
}

TEST_F(PrintJob, CancelInThePrintDialogPrintsNothingAndShowsNothing)
{
    answerOk = false;
    NumberedPages printout(2);
    EXPECT_FALSE(printer.Print(&owner, printout));
    // The dialog comes before the printout is prepared, so a cancel there leaves the printout
    // untouched.
    EXPECT_FALSE(printout.prepared);
    EXPECT_TRUE(printout.rendered.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(recorder.shown.empty());
    // A cancel is no error, so the field is 0 here.
    EXPECT_EQ(printer.GetSetup().Error, 0u);
}

TEST_F(PrintJob, TheProgressDialogShowsTheJobWhileTheOwnerIsDisabled)
{
    PrintProgressWatcher watcher;
    std::vector<std::vector<std::string>> shown;
    std::vector<bool> ownerEnabled;
    // Called once for each page, with the progress dialog already naming that page. The values are
    // kept and compared after the job.
    watcher.onPage = [&](TPrintProgressDialog &progress, int) {
        shown.push_back(progress.GetLines());
        ownerEnabled.push_back(owner.isEnabled());
        EXPECT_EQ(progress.windowTitle(), QStringLiteral("Printing"));
        EXPECT_TRUE(progress.isVisible());
    };
    NumberedPages printout(2);
    ASSERT_TRUE(printer.Print(&owner, printout));
    // Device name and output path joined by " on " make the third of the dialog's four lines. The
    // second starts with a space because the title in front of it is empty.
    const std::string device = "PDF on " + pdf.string();
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Now printing", " on the", device, "Page 1"},
                                                            {"Now printing", " on the", device, "Page 2"}}));
    EXPECT_EQ(ownerEnabled, (std::vector<bool>{false, false}));
    // The job enables its owner again before Print returns.
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(PrintJob, CancelInTheProgressDialogStopsTheJobWithItsReport)
{
    // Cancels before anything is rendered, then again on the third of five pages.
    for (int cancelAt : {1, 3}) {
        // The recorder lives as long as the fixture, so without this the first round's box would
        // be counted again.
        recorder.clear();
        PrintProgressWatcher watcher;
        watcher.onPage = [&](TPrintProgressDialog &progress, int page) {
            if (page != cancelAt)
                return;
            // Closing from the system menu does nothing; Cancel is pressed once.
            progress.close();
            EXPECT_TRUE(progress.isVisible());
            // The button is disabled as soon as it is clicked, so a second press cannot reach the
            // job.
            progress.CancelButton()->click();
            EXPECT_FALSE(progress.CancelButton()->isEnabled());
        };
        NumberedPages printout(5);
        // An earlier file stands at the output path in this round. Its bytes must survive, so the
        // job may not write straight over it while it can still be cancelled.
        if (cancelAt == 3)
            dir.write("out.pdf", "an earlier printout");
        EXPECT_FALSE(printer.Print(&owner, printout));
        // The watcher runs ahead of its page's rendering: a cancel at page 3 leaves 2 pages
        // rendered, one at page 1 leaves none.
        EXPECT_EQ(int(printout.rendered.size()), cancelAt - 1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Print Error|'' not printed. Printing canceled."});
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes().front().icon, platform::Icon::Stop);
        EXPECT_EQ(recorder.boxes().front().owner, &owner);
        EXPECT_TRUE(recorder.beeps().empty());
        if (cancelAt == 3)
            EXPECT_EQ(testsupport::readBytes(pdf), "an earlier printout") << "a cancelled job touches no file";
        else
            EXPECT_FALSE(std::filesystem::exists(pdf)) << "a cancelled job leaves no printout";
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST_F(PrintJob, AJobThatCannotStartIsReportedAsAnError)
{
    // The folder "missing" is not there, so no output file can be opened in it.
    TPrinter nowhere("PDF", "pdf", (dir / "missing" / "out.pdf").string());
    NumberedPages printout(1);
    EXPECT_FALSE(nowhere.Print(&owner, printout));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Print Error|'' not printed. Error encountered during print."});
    EXPECT_TRUE(owner.isEnabled());
}

// A small file system, filled up; unmounted at the end. Needs the right to
// mount, which a test run may not have.
class FullFileSystem {
public:
    // Mounts a 256k tmpfs on a new folder and fills it with one file. Where the mount is refused,
    // mounted() stays false and nothing is written, so the filling cannot land on the real disk.
    explicit FullFileSystem(const std::filesystem::path &where) : path_(where)
    {
        std::filesystem::create_directory(path_);
        mounted_ =
            testsupport::RunTool("/bin/mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", path_.string()}).status == 0;
        if (!mounted_)
            return;
        std::FILE *filler = std::fopen((path_ / "filler").c_str(), "wb");
        const std::string block(4096, 'x');
        // Flushes after each block, because fwrite alone may just fill a buffer and report success
        // on a full disk. No more than 64 blocks of 4096 bytes fit into 256k, so the loop soon
        // ends.
        while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size()
               && std::fflush(filler) == 0) {
        }
        // filler is null when the file could not be opened, and the loop then did nothing.
        if (filler)
            std::fclose(filler);
    }
    // Has to run before the fixture's temporary folder is removed, since the mount lies inside it;
    // a local object in the test body is destroyed first.
    ~FullFileSystem()
    {
        if (mounted_)
            testsupport::RunTool("/bin/umount", {path_.string()});
    }
    // A copy would unmount the same folder a second time.
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

// Restores TMPDIR as it was.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::filesystem::path &folder)
    {
        // Copies the text, since the setenv below may invalidate what getenv points to.
        if (const char *was = std::getenv("TMPDIR"))
            was_ = was;
        // The last argument, 1, replaces a value that is already set.
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        if (was_)
            setenv("TMPDIR", was_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

private:
    // Empty when TMPDIR was not set, which differs from set to an empty text: the destructor then
    // removes the variable instead of setting it.
    std::optional<std::string> was_;
};

TEST_F(PrintJob, AFullDiskIsReportedAsOutOfDiskSpace)
{
    const std::string full = "Print Error|'' not printed. Out of disk space.";
    {
        // Writes to /dev/full fail for lack of space, so this part needs no right to mount.
        TPrinter onFullDevice("PDF", "pdf", "/dev/full");
        NumberedPages printout(3);
        EXPECT_FALSE(onFullDevice.Print(&owner, printout));
        EXPECT_EQ(Boxes(), std::vector<std::string>{full}) << "the output on a device that is always full";
        EXPECT_TRUE(owner.isEnabled());
    }

    FullFileSystem disk(dir / "small");
    if (!disk.mounted())
        GTEST_SKIP() << "a small full file system could not be mounted here (mount -t tmpfs needs the right to "
                        "mount); only /dev/full was tried";
    // output is where the PDF should end up, spool is where TMPDIR points. The full disk holds the
    // output in the first case and the temporary folder in the second, and both must give the same
    // report.
    struct Case {
        const char *name;
        std::filesystem::path output;
        std::filesystem::path spool;
    } cases[] = {
        {"the output's folder is full", disk.path() / "out.pdf", dir.path()},
        {"the temporary folder is full", pdf, disk.path()},
    };
    for (const Case &c : cases) {
        recorder.clear();
        // Set before the printer is made and restored at the end of the round, so the next round
        // does not inherit it.
        TemporaryFolder spool(c.spool);
        // Hides the fixture's printer, whose output path is pdf and not c.output.
        TPrinter printer("PDF", "pdf", c.output.string());
        NumberedPages printout(40);
        EXPECT_FALSE(printer.Print(&owner, printout)) << c.name;
        EXPECT_EQ(Boxes(), std::vector<std::string>{full}) << c.name;
        EXPECT_FALSE(std::filesystem::exists(c.output)) << c.name << ": no part of a printout is left";
    }
}

TEST(PrintFailure, EachCauseHasItsReason)
{
    using Failure = TPrinter::Failure;
    // The title lands between the quotes; an untitled printout leaves them empty, as in the boxes
    // above.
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
    // The first dialog is accepted and the second cancelled; the old error of 7 must be gone after
    // them.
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

namespace {

// A document's title is shown as it is named, however much it looks like
// markup, as a screen reader reads it.
TEST(PrintProgressDialog, ShowsTheTitleAsWritten)
{
    // Read as markup, this text would lose its tags and show &amp; as a single ampersand.
    const std::string title = "<b>x</b> &amp; <p>zz.dat";
    TPrintProgressDialog progress(nullptr, title, "PDF", "/tmp/x.pdf");
    progress.show();
    bool found = false;
    // Finds the label by the name that accessibility reports. Read as rich text, the name would no
    // longer begin with <b>, so no label would match and found would stay false.
    for (const QLabel *label : progress.findChildren<QLabel *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label));
        ASSERT_NE(accessible, nullptr);
        if (accessible->text(QAccessible::Name).startsWith(QStringLiteral("<b>")))
            found = accessible->text(QAccessible::Name) == QString::fromStdString(title + " on the");
    }
    EXPECT_TRUE(found);
}

// A print queue's name may hold "%s" (the print system allows it): it is
// shown as written, and the port after it in its place.
TEST(PrintProgressDialog, ShowsThePrintersNameAndPortAsWritten)
{
    // Name and port both hold %s. Filling "%s on %s" one step at a time would put the port inside
    // the name and give "LabLab%sQueueQueue on %s".
    const TPrintProgressDialog progress(nullptr, "", "Lab%sQueue", "Lab%sQueue");
    const std::vector<std::string> lines = progress.GetLines();
    // Ends the test on a shorter list, as the lines below index into it.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], " on the");
    EXPECT_EQ(lines[2], "Lab%sQueue on Lab%sQueue");
}

// A named pipe typed as the output file is refused in the print dialog with
// a message: Qt's own check had waited for a reader of the pipe, the whole
// program with it.
TEST_F(PrintJob, TheRealPrintDialogRefusesANamedPipeAsTheOutputFile)
{
    // The tag in the file name makes a message shown as markup differ from one shown as plain
    // text, which plainText reports below.
    const std::filesystem::path pipe = dir / "<b>pipe.pdf";
    testsupport::MakeFifo(pipe);
    TPrinter piped("PDF", "pdf", pipe.string());
    dialogs.answer = nullptr;
    dialogs.work = [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); };
    printtest::QtBoxCloser boxes;
    // In place before Print, since a dialog stuck on the pipe would hold this very thread: opening
    // a pipe for writing normally waits until something opens it for reading.
    testsupport::FifoGuard guard(pipe);
    NumberedPages printout(1);
    EXPECT_FALSE(piped.Print(&owner, printout));
    EXPECT_FALSE(guard.stopAndReportHang()) << "the dialog waited on the pipe";
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{pipe.string() + " is a named pipe.\nPlease choose a different file name."}));
    EXPECT_EQ(boxes.plainText, std::vector<bool>{true});
    EXPECT_TRUE(printout.rendered.empty());
}

} // namespace
