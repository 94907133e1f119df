// Print and Print Setup on the active document: when they are offered, the
// pages a document prints, cancelling, and the editor left as it was.

#include "documents/APXPrintOut.h"
#include "framework/TPrintMetrics.h"
#include "framework/TPrintDialogs.h"
#include "framework/TPrintProgressDialog.h"
#include "framework/TPrinter.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/editor/PrintRecorder.h"
#include "tests/framework/RealPrintDialog.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

namespace documentstest {
namespace {

using framework::testhook::PrintDialogAnswerer;
using framework::testhook::PrintDialogRequest;
using framework::testhook::PrintProgressWatcher;

// Counts the page objects in the raw bytes of the PDF. The lookahead rejects a letter after
// "/Page", so the "/Type /Pages" node that heads the page tree is not counted as a page. It relies
// on the page objects standing uncompressed in the file.
int PdfPages(const std::filesystem::path &file)
{
    const std::string pdf = testsupport::readBytes(file);
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// `count` numbered lines, CR LF between them.
std::string Lines(int count)
{
    // There is no break after the last line, since that would start one more, empty line. Lines(3)
    // is "1", "2" and "3" with two breaks between them, and Lines(0) is the empty text.
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\r\n" : "") + std::to_string(i);
    return text;
}

// The document area with the application's printer writing a PDF file.
class Printing : public Documents {
protected:
    Printing()
    {
        // The fixture owns this printer: it is made here and deleted in the destructor. A test
        // that puts in another must delete the old one first.
        AppFields().AppPrinter = new TPrinter("PDF", "pdf", pdf.string());
        AppFields().PrintingDepth = 0;
        // The answer reads printOk when the dialog is asked, not now, so a test can still choose
        // Cancel by clearing it before the command.
        printDialogs.answer = [this](const PrintDialogRequest &, TPrinter::TData &) { return printOk; };
    }
    ~Printing() override
    {
        delete AppFields().AppPrinter;
        // Cleared as well as deleted, so that a later test does not find a pointer to a printer
        // that is gone.
        AppFields().AppPrinter = nullptr;
    }

    // The lines a page of the application's printer holds for `editor`,
    // measured on a page of the same kind.
    int LinesPerPage(mailtoEditFile &editor)
    {
        // A printer of its own with its own file, so that measuring never creates printed.pdf,
        // whose absence some tests check.
        TPrinter scratch("PDF", "pdf", (dir / "scratch.pdf").string());
        APXPrintOut printout({}, &editor, &scratch);
        QPrinter &device = scratch.GetPrinter();
        // Declared after the printer and so destroyed before it, as Qt requires of a painter and
        // its device.
        QPainter dc(&device);
        // The order matters: the printout must know the painter and the page size before
        // PrepareJob, and the number of lines is read after that.
        printout.SetPrintParams(&dc, QSize(device.width(), device.height()));
        printout.PrepareJob();
        return printout.GetLinesPerPage();
    }

    std::filesystem::path pdf = dir / "printed.pdf";
    PrintDialogAnswerer printDialogs;
    bool printOk = true;
};

TEST_F(Printing, PrintAndPrintSetupNeedADocumentAndAPrinterWithoutError)
{
    struct Case {
        const char *name;
        bool document;
        bool printer;
        std::uint32_t error;
        bool enabled;
    } cases[] = {
        {"no document", false, true, 0, false},
        {"no document, no printer yet", false, false, 0, false},
        {"a document", true, true, 0, true},
        {"a document, the printer made on the way", true, false, 0, true},
        {"a document, a printer in error", true, true, 1, false},
    };
    for (const Case &c : cases) {
        // A document once made stays for the remaining cases, so the cases without a document must
        // stand first in the table.
        if (c.document && !client.GetActiveMDIChild())
            Run(CM_FILENEW);
        delete AppFields().AppPrinter;
        AppFields().AppPrinter = c.printer ? new TPrinter("PDF", "pdf", pdf.string()) : nullptr;
        // Any printer put in by the case gets its error value explicitly; with 1 both commands are
        // off although there is a document.
        if (c.printer)
            AppFields().AppPrinter->GetSetup().Error = c.error;
        for (int command : {CM_FILEPRINT, CM_FILEPRINTERSETUP})
            EXPECT_EQ(Enabled(command), c.enabled) << c.name << " " << command;
        // Asking whether the commands are enabled makes a missing printer, but only when there is
        // a document to print. Without a document and without a printer the pointer must still be
        // null.
        EXPECT_EQ(AppFields().AppPrinter != nullptr, c.document || c.printer) << c.name;
    }
}

// The number of lines to a page depends on the fonts, so it is measured and not written down. Were
// it 50, the cases would be 0, 49, 100 and 101 lines, on 1, 1, 2 and 3 pages.
TEST_F(Printing, ADocumentPrintsItsLinesOnAsManyPagesAsTheyFill)
{
    Run(CM_FILENEW);
    mailtoEditFile &editor = *ActiveEditor();
    const int perPage = LinesPerPage(editor);
    ASSERT_GT(perPage, 2);
    struct Case {
        const char *name;
        int lines;
        int pages;
    } cases[] = {
        {"empty document: one blank page", 0, 1},
        {"one page less one line", perPage - 1, 1},
        {"exactly two pages", 2 * perPage, 2},
        {"one line more: a third page", 2 * perPage + 1, 3},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(editor.SetText(Lines(c.lines))) << c.name;
        Run(CM_FILEPRINT);
        // Each job writes to the same file name, so the file must hold the pages of the latest job
        // alone for the counts to agree.
        EXPECT_EQ(PdfPages(pdf), c.pages) << c.name;
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(AppFields().PrintingDepth, 0);
}

TEST_F(Printing, EachPageStartsAtTheTopLeftAtTheSizeOfTheScreen)
{
    Run(CM_FILENEW);
    mailtoEditFile &editor = *ActiveEditor();
    AppFields().PrintingDepth = 1; // as Print does around the job
    // With 600 dots to the inch the page below is 4800 dots wide and 6000 high.
    constexpr int dpi = 600;
    printtest::RecordingPage page(8 * dpi, 10 * dpi, dpi);
    APXPrintOut printout({}, &editor, AppFields().AppPrinter);
    QPainter dc(&page);
    printout.SetPrintParams(&dc, page.size());
    printout.PrepareJob();
    const int perPage = printout.GetLinesPerPage();
    ASSERT_GT(perPage, 2);
    // The text is set only after PrepareJob, because its length is made from the measured count.
    // Two full pages and one line must give three pages.
    editor.SetText(Lines(2 * perPage + 1));

    std::vector<std::vector<printtest::DrawnText>> pages;
    // PageExists is asked anew before each page, as the end may be known only once the pages
    // before it are drawn. The bound of 10 ends the loop if it never says no.
    for (int number = 1; number <= 10 && printout.PageExists(number); ++number) {
        // Emptied before each page, so that every entry in pages holds the texts of one page only.
        page.texts().clear();
        QRect area(QPoint(0, 0), page.size());
        printout.RenderPage(number, area);
        EXPECT_EQ(area, QRect(QPoint(0, 0), page.size())) << "the area is handed back in device units";
        pages.push_back(page.texts());
    }
    // Set back before the fatal assertions below, which may leave the test early.
    AppFields().PrintingDepth = 0;

    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(int(pages[0].size()), perPage);
    EXPECT_EQ(int(pages[1].size()), perPage);
    ASSERT_EQ(pages[2].size(), 1u);
    EXPECT_EQ(pages[2][0].text.toStdString(), std::to_string(2 * perPage + 1));
    // One page unit is one screen pixel: the first baseline lies one ascent
    // of the screen font below the top, scaled to the printer's dots.
    const QFontMetrics screen(TPrintMetrics::ChosenFont(&editor));
    // Printer dots to one screen pixel: on a screen of 96 dots per inch, 600 / 96 = 6.25. Used as
    // the tolerance too, it allows an error of one screen pixel.
    const double scale = double(dpi) / editor.logicalDpiY();
    for (const auto &texts : pages) {
        EXPECT_EQ(texts.front().at.x(), 0);
        EXPECT_NEAR(texts.front().at.y(), screen.ascent() * scale, scale);
    }
    // The distance between two baselines is the font's height plus its leading, where a negative
    // leading counts as 0.
    EXPECT_NEAR(pages[0][1].at.y() - pages[0][0].at.y(), (screen.height() + std::max(0, screen.leading())) * scale,
                scale);
}

TEST_F(Printing, ThePrintDialogBelongsToTheFrameAndOffersNoPageRange)
{
    Run(CM_FILENEW);
    Run(CM_FILEPRINT);
    ASSERT_EQ(printDialogs.requests.size(), 1u);
    const PrintDialogRequest &request = printDialogs.requests.front();
    EXPECT_EQ(request.kind, TPrintDialogs::Kind::Print);
    EXPECT_EQ(request.owner, &frame);
    // With both flags set the dialog offers neither page numbers nor a selection, so a job is
    // always the whole document.
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoPageNums);
    EXPECT_TRUE(request.data.Flags & TPrintDialogs::NoSelection);
}

TEST_F(Printing, CancelInThePrintDialogPrintsNothingAndShowsNothing)
{
    Run(CM_FILENEW);
    ActiveEditor()->SetText("text");
    printOk = false;
    Run(CM_FILEPRINT);
    // The file must not even be created, which holds only if nothing is opened for writing before
    // the dialog has been accepted.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(AppFields().PrintingDepth, 0);
}

TEST_F(Printing, DuringTheJobTheFrameIsDisabledAndTheEditorKeepsItsSize)
{
    Run(CM_FILENEW);
    mailtoEditFile &editor = *ActiveEditor();
    // One line more than two pages hold, so the job has three pages and the watcher is called
    // three times.
    editor.SetText(Lines(2 * LinesPerPage(editor) + 1));
    const QRect before = editor.geometry();
    const QSize maximum = editor.maximumSize();
    // What the watcher sees while a page is being printed. It has to be copied at that moment,
    // since the frame and the depth are put back before Print returns.
    struct Seen {
        int page;
        bool frameEnabled;
        int depth;
        QRect editor;
        bool redrawing;
    };
    std::vector<Seen> seen;
    PrintProgressWatcher watcher;
    watcher.onPage = [&](TPrintProgressDialog &, int page) {
        seen.push_back(
            {page, frame.isEnabled(), AppFields().PrintingDepth, editor.geometry(), editor.updatesEnabled()});
    };
    Run(CM_FILEPRINT);
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen &s : seen) {
        EXPECT_FALSE(s.frameEnabled) << s.page;
        EXPECT_EQ(s.depth, 1) << s.page;
        EXPECT_EQ(s.editor, before) << s.page;
        EXPECT_TRUE(s.redrawing) << s.page;
    }
    EXPECT_TRUE(frame.isEnabled());
    // Activation reaches the application as an event, so pending events are handled before the
    // active window is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &frame) << "the frame is active again";
    EXPECT_EQ(editor.geometry(), before);
    EXPECT_EQ(editor.maximumSize(), maximum);
    EXPECT_TRUE(editor.updatesEnabled());
    EXPECT_EQ(AppFields().PrintingDepth, 0);
}

TEST_F(Printing, CancelInTheProgressDialogEndsWithThePrintError)
{
    Run(CM_FILENEW);
    mailtoEditFile &editor = *ActiveEditor();
    editor.SetText(Lines(2 * LinesPerPage(editor) + 1));
    const QRect before = editor.geometry();
    PrintProgressWatcher watcher;
    watcher.onPage = [](TPrintProgressDialog &progress, int page) {
        // Cancelling on the second of three pages stops a job that is already under way, unlike a
        // cancel in the print dialog, which is silent.
        if (page == 2)
            progress.CancelButton()->click();
    };
    Run(CM_FILEPRINT);
    EXPECT_EQ(Reports(),
              std::vector<std::string>{BoxLine("Print Error", "'' not printed. Printing canceled.", Icon::Stop)});
    // The page printed before the cancel must not remain as a partial file.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(editor.geometry(), before);
    EXPECT_TRUE(editor.updatesEnabled());
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(AppFields().PrintingDepth, 0);
}

TEST_F(Printing, PrintSetupShowsTheSetUpDialogOwnedByTheDocumentArea)
{
    Run(CM_FILENEW);
    Run(CM_FILEPRINTERSETUP);
    ASSERT_EQ(printDialogs.requests.size(), 1u);
    EXPECT_EQ(printDialogs.requests.front().kind, TPrintDialogs::Kind::Setup);
    // The set-up dialog is owned by the document area, whereas the print dialog is owned by the
    // frame.
    EXPECT_EQ(printDialogs.requests.front().owner, &client);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace documentstest

namespace documentstest {
namespace {

// A page with nothing to print on: margins wider than the paper. The job
// has no pages, rather than a first estimate of hundreds that no painted
// page ever corrects; and the editor is as it was.
TEST_F(Printing, APageWithNoWidthHasNoPagesAndLeavesTheEditorAsItWas)
{
    Run(CM_FILENEW);
    mailtoEditFile &editor = *ActiveEditor();
    editor.SetText("a=b\r\nc=d");
    const QRect before = editor.geometry();
    const QSize maximum = editor.maximumSize();
    AppFields().PrintingDepth = 1;
    // This page only gives the painter something to draw on; the size that counts is the one
    // handed to SetPrintParams below.
    printtest::RecordingPage page(600, 600, 600);
    APXPrintOut printout({}, &editor, AppFields().AppPrinter);
    QPainter dc(&page);
    // A width of exactly 0 and one below 0 are both tried, as a check for zero alone would let -17
    // through.
    for (const QSize size : {QSize(0, 6000), QSize(-17, 6000)}) {
        printout.SetPrintParams(&dc, size);
        printout.PrepareJob();
        EXPECT_FALSE(printout.PageExists(1)) << size.width();
        // Checked right after PrepareJob, with no page drawn: whatever it did to the editor for
        // measuring must already be undone.
        EXPECT_EQ(editor.geometry(), before);
        EXPECT_EQ(editor.maximumSize(), maximum);
        EXPECT_TRUE(editor.updatesEnabled());
    }
    AppFields().PrintingDepth = 0;
}

} // namespace
} // namespace documentstest

namespace documentstest {
namespace {

// The PDF file printer, where no print system has a printer, writes into the
// desktop's documents folder where the account has one, else into the home
// folder; Print through the real dialog, Enter pressed, works either way.
TEST_F(Documents, WithoutAPrintSystemPrintingGoesToTheDocumentsFolderOrHome)
{
    const char *server = std::getenv("CUPS_SERVER");
    // Copied into a string, because a later setenv may invalidate what getenv returned. The
    // optional keeps a variable that was not set apart from one set to nothing, so that it can be
    // unset again at the end.
    const std::optional<std::string> savedServer = server ? std::optional<std::string>(server) : std::nullopt;
    setenv("CUPS_SERVER", (dir / "no-cups.sock").c_str(), 1); // no print system to ask
    const char *home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = config ? config : "";
    // Each case is one account. A documents folder is used only if it exists: the last case names
    // "Gone", which is never made, and so prints into the home folder like the first.
    struct Case {
        const char *name;
        const char *userDirs; // user-dirs.dirs, or null for none
        const char *folder;   // made in the home folder, or null
        const char *printsTo; // under the home folder
    } cases[] = {
        {"no documents folder", nullptr, nullptr, "Varnolt.pdf"},
        {"~/Documents", nullptr, "Documents", "Documents/Varnolt.pdf"},
        {"the user dirs' documents folder", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "Dokumente",
         "Dokumente/Varnolt.pdf"},
        {"the user dirs name a missing folder", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", nullptr, "Varnolt.pdf"},
    };
    framework::testhook::PrintDialogAnswerer printDialogs;
    printDialogs.work = [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); };
    Run(CM_FILENEW);
    ActiveEditor()->SetText("name=value");
    int account = 0;
    for (const Case &c : cases) {
        // Every case gets a home folder of its own, account1 to account4, so that a PDF left by
        // one cannot satisfy the next.
        const std::string name = "account" + std::to_string(++account);
        const std::filesystem::path user = dir / name;
        std::filesystem::create_directories(user / ".config");
        if (c.userDirs)
            dir.write(name + "/.config/user-dirs.dirs", c.userDirs);
        if (c.folder)
            std::filesystem::create_directory(user / c.folder);
        // Both variables must be set before Print runs, because the printer is made during that
        // command and takes its folder from the account it then finds.
        setenv("HOME", user.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (user / ".config").c_str(), 1);
        delete AppFields().AppPrinter;
        AppFields().AppPrinter = nullptr; // made anew for this account

        printtest::QtBoxCloser qtBoxes;
        Run(CM_FILEPRINT);
        EXPECT_TRUE(qtBoxes.texts.empty()) << c.name << ": " << testing::PrintToString(qtBoxes.texts);
        // This PdfPages is the one in printtest, which returns the text of each page; the function
        // of the same name above only counts pages.
        EXPECT_EQ(printtest::PdfPages(user / c.printsTo), std::vector<std::string>{"name=value\n"}) << c.name;
    }
    EXPECT_TRUE(Reports().empty());
    // The Printing fixture does this in its destructor, but this test runs on Documents and must
    // remove its last printer itself.
    delete AppFields().AppPrinter;
    AppFields().AppPrinter = nullptr;
    setenv("HOME", savedHome.c_str(), 1);
    // An empty value and no value are treated alike here, as the XDG rules do for this variable.
    if (savedConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    if (savedServer)
        setenv("CUPS_SERVER", savedServer->c_str(), 1);
    else
        unsetenv("CUPS_SERVER");
}

} // namespace
} // namespace documentstest
