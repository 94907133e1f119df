// The editor's painting of printed pages: which lines land on a page, where
// each is drawn, tab stops, and the window size it allows while printing.

#include "editor/AppFields.h"
#include "editor/mailtoEditFile.h"
#include "framework/TPrintMetrics.h"
#include "framework/TPrinter.h"
#include "tests/editor/PrintRecorder.h"
#include "tests/support/TempDir.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using printtest::DrawnText;
using printtest::RecordingPage;

// An editor whose document is being printed on a page drawn at screen size.
class PrintedPage : public ::testing::Test {
protected:
    // The printer member is already built when this body runs, so the shared pointer is valid.
    // Painting needs both values: with a depth of 0 or no printer, PaintPrintedPage draws nothing.
    PrintedPage()
    {
        AppFields().AppPrinter = printer.get();
        AppFields().PrintingDepth = 1;
    }
    // Runs before the members are destroyed, so the shared fields do not keep a pointer to a
    // printer that is gone, and later tests start with no job under way.
    ~PrintedPage() override
    {
        AppFields().AppPrinter = nullptr;
        AppFields().PrintingDepth = 0;
    }

    // Paints page `page` of `text` on a page `lines` line heights tall.
    std::vector<DrawnText> Paint(const std::string &text, int page, double lines = 3)
    {
        editor.SetText(text);
        TPrinter::TData &setup = printer->GetSetup();
        // PaintPrintedPage takes no page number; it reads the page from the printer's setup, so a
        // range of one page selects it.
        setup.FromPage = setup.ToPage = std::int16_t(page);
        // The recording engine only adds to its list, so without this the lines of an earlier call
        // would be returned too.
        page_.texts().clear();
        QPainter dc(&page_);
        editor.PaintPrintedPage(dc, QRect(0, 0, 600, int(lines * LineHeight())));
        return page_.texts();
    }

    // Measured against the recording page and its 96 dpi, so the expected positions are in the
    // same device units as the recorded ones.
    QFontMetrics Metrics() const { return QFontMetrics(TPrintMetrics::ChosenFont(&editor), &page_); }
    // A font with negative leading counts as having none, so lines are never closer than the
    // font's height.
    int LineHeight() const { return Metrics().height() + std::max(0, Metrics().leading()); }
    // The device's default stops: every eight average character widths.
    int TabStop() const { return 8 * Metrics().averageCharWidth(); }

    static std::vector<std::string> Texts(const std::vector<DrawnText> &drawn)
    {
        std::vector<std::string> texts;
        for (const DrawnText &d : drawn)
            texts.push_back(d.text.toStdString());
        return texts;
    }

    // Must stay ahead of the printer, whose initializer builds its output path from it.
    testsupport::TempDir dir;
    std::unique_ptr<TPrinter> printer = std::make_unique<TPrinter>("PDF", "pdf", (dir / "out.pdf").string());
    mailtoEditFile editor;
    mutable RecordingPage page_{600, 800, 96};
};

// At three lines a page, six lines fill two pages and a seventh needs a third. A blank line takes
// up a place but draws no text, so "1", "", "3" fills page one and records only two texts.
TEST_F(PrintedPage, EachPageHoldsItsOwnLinesAndTheDocumentSetsThePageCount)
{
    struct Case {
        const char *name;
        std::string text;
        int page;
        std::vector<std::string> drawn;
        int pages;
    } cases[] = {
        {"empty document, one blank page", "", 1, {}, 1},
        {"exactly two pages' worth", "1\r\n2\r\n3\r\n4\r\n5\r\n6", 2, {"4", "5", "6"}, 2},
        {"one line more starts a page", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", 3, {"7"}, 3},
        {"blank lines keep their places", "1\r\n\r\n3\r\n4", 1, {"1", "3"}, 2},
        {"a page beyond the text is blank", "1\r\n2", 2, {}, 1},
    };
    for (const Case &c : cases) {
        // A value no page count can have, so the check below passes only if this call to Paint
        // wrote the count.
        printer->GetSetup().MaxPage = -1;
        EXPECT_EQ(Texts(Paint(c.text, c.page)), c.drawn) << c.name;
        EXPECT_EQ(printer->GetSetup().MinPage, 1) << c.name;
        EXPECT_EQ(printer->GetSetup().MaxPage, c.pages) << c.name;
    }
}

// An area of 2.4 line heights holds two lines and one of 2.6 holds three, so the last line may
// reach past the bottom of the area.
TEST_F(PrintedPage, LinesPerPageIsTheAreaRoundedToWholeLines)
{
    const std::string nine = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
    struct Case {
        double lines;
        std::vector<std::string> firstPage;
    } cases[] = {{2.4, {"1", "2"}}, {2.6, {"1", "2", "3"}}, {3.0, {"1", "2", "3"}}};
    for (const Case &c : cases)
        EXPECT_EQ(Texts(Paint(nine, 1, c.lines)), c.firstPage) << c.lines;
}

TEST_F(PrintedPage, LinesStartAtTheLeftEdgeOneLineHeightApart)
{
    const std::vector<DrawnText> drawn = Paint("first\r\nsecond\r\nthird", 1);
    ASSERT_EQ(Texts(drawn), (std::vector<std::string>{"first", "second", "third"}));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].at.x(), 0) << i;
        // Text is recorded at its baseline, hence the ascent. With a line height of 20 and an
        // ascent of 15, the lines land at 15, 35 and 55.
        EXPECT_EQ(drawn[i].at.y(), int(i) * LineHeight() + Metrics().ascent()) << i;
    }
}

TEST_F(PrintedPage, ATabMovesTheRestToTheNextDefaultStop)
{
    // One narrow letter ends before the first stop, so "a\tb" puts "b" at the same place as "\tb".
    // Each further tab moves on by one whole stop.
    struct Case {
        std::string line;
        int stops; // where "b" lands, in tab stops from the left edge
    } cases[] = {{"\tb", 1}, {"a\tb", 1}, {"a\t\tb", 2}, {"\t\t\tb", 3}};
    for (const Case &c : cases) {
        const std::vector<DrawnText> drawn = Paint(c.line, 1);
        ASSERT_FALSE(drawn.empty()) << c.line;
        // Text before the tab may be recorded as an item of its own, so "b" is looked up as the
        // last one.
        EXPECT_EQ(drawn.back().text, QStringLiteral("b")) << c.line;
        EXPECT_EQ(drawn.back().at.x(), c.stops * TabStop()) << c.line;
    }

    // Text reaching past a stop goes on to the one after it.
    const std::string wide(40, 'W');
    const std::vector<DrawnText> drawn = Paint(wide + "\tb", 1);
    ASSERT_EQ(Texts(drawn), (std::vector<std::string>{wide, "b"}));
    const int end = Metrics().horizontalAdvance(QString::fromStdString(wide));
    // Makes sure the text really passes the first stop; otherwise the checks below would only
    // repeat the cases above.
    ASSERT_GT(end, TabStop());
    // The position must be a multiple of the stop width, beyond the text's end and at most one
    // stop from it. Text ending exactly on a stop therefore moves a full stop further.
    EXPECT_EQ(int(drawn[1].at.x()) % TabStop(), 0);
    EXPECT_GT(drawn[1].at.x(), end);
    EXPECT_LE(drawn[1].at.x(), end + TabStop());
}

TEST_F(PrintedPage, LongLinesPrintWholeAndMarksShowTheirBytes)
{
    // A long line comes out as one unbroken text, and the line after it still follows as the
    // second.
    const std::string longLine(300, 'x');
    EXPECT_EQ(Texts(Paint(longLine + "\r\nnext", 1)), (std::vector<std::string>{longLine, "next"}));
    // A byte the editor shows as a mark prints as the mark's value.
    EXPECT_EQ(Texts(Paint(std::string("a\x01z"), 1)), (std::vector<std::string>{"a", "01", "z"}));
}

TEST_F(PrintedPage, NothingIsPaintedOutsideAJobOrOnAnEmptyArea)
{
    // Each case breaks one condition for painting. An area 3 units high rounds to zero lines, so
    // it counts as empty although its height is not zero.
    struct Case {
        const char *name;
        int depth;
        bool printer;
        QRect area;
    } cases[] = {
        {"no job under way", 0, true, QRect(0, 0, 600, 800)},
        {"no printer", 1, false, QRect(0, 0, 600, 800)},
        {"no width", 1, true, QRect(0, 0, 0, 800)},
        {"no height", 1, true, QRect(0, 0, 600, 0)},
        {"less than half a line", 1, true, QRect(0, 0, 600, 3)},
    };
    editor.SetText("text");
    for (const Case &c : cases) {
        // Overrides what the constructor set; the destructor resets both fields whichever case ran
        // last.
        AppFields().PrintingDepth = std::int16_t(c.depth);
        AppFields().AppPrinter = c.printer ? printer.get() : nullptr;
        printer->GetSetup().MaxPage = -1;
        page_.texts().clear();
        QPainter dc(&page_);
        editor.PaintPrintedPage(dc, c.area);
        EXPECT_TRUE(page_.texts().empty()) << c.name;
        // A refused paint must leave the page count alone as well as draw nothing.
        EXPECT_EQ(printer->GetSetup().MaxPage, -1) << c.name;
    }
}

TEST_F(PrintedPage, TheWindowMayGrowTo32000WhilePrinting)
{
    // The constructor has already set the depth to 1, so this is the limit during a job; at depth
    // 0 the widget's own maximum applies again.
    EXPECT_EQ(editor.GetWindowSizeLimit(), QSize(32000, 32000));
    AppFields().PrintingDepth = 0;
    EXPECT_EQ(editor.GetWindowSizeLimit(), editor.maximumSize());
}

} // namespace
