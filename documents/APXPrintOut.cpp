/*
 * Prints a document by fitting its editor window to the page and having the editor paint its own
 * lines. PrepareJob writes a rough last page into the printer's setup; rendering a page makes the
 * editor overwrite it with the real count, which PageExists then reads. Both hold a PageFit, which
 * undoes the fitting when it goes. The application's PrintingDepth must be nonzero meanwhile, or
 * the editor paints nothing.
 */
#include "documents/APXPrintOut.h"

#include "editor/mailtoEditFile.h"
#include "framework/TPrintMetrics.h"
#include "framework/TPrinter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace {

// a * b / c rounded to the nearest whole number.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long product = static_cast<long long>(a) * b;
    // Half the divisor is added away from zero before the division truncates: 7 * 1 / 2 gives (7 +
    // 1) / 2 = 4.
    return static_cast<int>((product + (product >= 0 ? c : -c) / 2) / c);
}

// Maps the edge one past the last pixel, then takes one off, since QRect::right() is left + width
// - 1.
QRect MapRect(const QTransform &transform, const QRect &rect)
{
    const QPointF topLeft = transform.map(QPointF(rect.left(), rect.top()));
    const QPointF bottomRight = transform.map(QPointF(rect.left() + rect.width(), rect.top() + rect.height()));
    return QRect(topLeft.toPoint(), bottomRight.toPoint() - QPoint(1, 1));
}

} // namespace

class APXPrintOut::PageFit {
public:
    explicit PageFit(APXPrintOut &printout) : printout_(printout), units_(printout.FitWindowToPage()) { }
    ~PageFit() { printout_.RestoreWindow(); }
    PageFit(const PageFit &) = delete;
    PageFit &operator=(const PageFit &) = delete;
    QSize Units() const { return units_; }

private:
    APXPrintOut &printout_;
    QSize units_;
};

APXPrintOut::APXPrintOut(const std::string &title, mailtoEditFile *window, TPrinter *printer, bool scale,
                         MapMode mapMode)
    : TPrintout(title), Window(window), Scale(scale), Printer(printer), MapMode_(mapMode)
{ }

APXPrintOut::~APXPrintOut() = default;

void APXPrintOut::QueryPageRange(int &minPage, int &maxPage, int &selFromPage, int &selToPage)
{
    minPage = maxPage = selFromPage = selToPage = 0;
}

void APXPrintOut::PrepareJob()
{
    const PageFit fit(*this);
    const QSize pageUnits = fit.Units();
    const QFont previous = DC->font();
    DC->setFont(TPrintMetrics::ChosenFont(Window));
    const int lineHeight = TPrintMetrics::LineHeight(*DC);
    DC->setFont(previous);
    LinesPerPage = TPrintMetrics::LinesPerPage(pageUnits.height(), lineHeight);

    TPrinter::TData &setup = Printer->GetSetup();
    setup.MinPage = 1;
    // A page too small for one line, or with no width to print in, has no
    // pages at all: the first estimate would never be corrected.
    setup.MaxPage = LinesPerPage == 0 || pageUnits.width() <= 0
                        ? 0
                        : std::int16_t(Window->GetWindowSizeLimit().height() / LinesPerPage + 1);
}

// With 120 lines at 50 a page the editor sets MaxPage to (120 + 49) / 50 = 3, so page 4 is
// refused; a MaxPage of 0 leaves no page at all.
bool APXPrintOut::PageExists(int page)
{
    const TPrinter::TData &setup = Printer->GetSetup();
    return setup.MinPage <= page && page <= setup.MaxPage;
}

void APXPrintOut::RenderPage(int page, QRect &area)
{
    const PageFit fit(*this);
    const QTransform toDevice = DC->combinedTransform();
    // The editor paints in page units, so PageFit must already have set the mapping.
    area = MapRect(toDevice.inverted(), area);
    TPrinter::TData &setup = Printer->GetSetup();
    struct PageRange {
        TPrinter::TData &setup;
        const std::int16_t from = setup.FromPage;
        const std::int16_t to = setup.ToPage;
        ~PageRange()
        {
            setup.FromPage = from;
            setup.ToPage = to;
        }
    } saved{setup};
    // The editor prints the whole span from FromPage to ToPage, so both are narrowed to this page;
    // `saved` puts the job's range back, even after an exception.
    setup.FromPage = setup.ToPage = std::int16_t(page);
    Window->PaintPrintedPage(*DC, area);
    area = MapRect(toDevice, area);
}

QSize APXPrintOut::FitWindowToPage()
{
    const QPaintDevice *printer = DC->device();
    const QSize pageUnits(MulDiv(PageSize.width(), Window->logicalDpiX(), printer->logicalDpiX()),
                          MulDiv(PageSize.height(), Window->logicalDpiY(), printer->logicalDpiY()));

    OrgWindowRect = Window->geometry();
    // Added to the page size below so that the viewport, not the whole widget, matches the page.
    const QSize frame = Window->size() - Window->viewport()->size();

    if (Scale) {
        SavedMapping = DC->viewTransformEnabled();
        SavedViewport = DC->viewport();
        SavedWindowExt = DC->window();
        if (MapMode_ == MapMode::Anisotropic) {
            DC->setViewport(QRect(QPoint(0, 0), PageSize));
            DC->setWindow(QRect(QPoint(0, 0), pageUnits));
        }
    }

    SavedUpdates = Window->updatesEnabled();
    Window->setUpdatesEnabled(false);
    SavedMaxSize = Window->maximumSize();
    // Raised before the resize, which Qt would otherwise cut to the old maximum.
    Window->setMaximumSize(Window->GetWindowSizeLimit());
    Window->resize(pageUnits + frame);
    return pageUnits;
}

void APXPrintOut::RestoreWindow()
{
    Window->setMaximumSize(SavedMaxSize);
    Window->resize(OrgWindowRect.size());
    Window->setUpdatesEnabled(SavedUpdates);
    if (Scale) {
        DC->setWindow(SavedWindowExt);
        DC->setViewport(SavedViewport);
        // Comes last because setWindow and setViewport each switch the view transform on.
        DC->setViewTransformEnabled(SavedMapping);
    }
}
