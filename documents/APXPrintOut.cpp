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
    return static_cast<int>((product + (product >= 0 ? c : -c) / 2) / c);
}

QRect MapRect(const QTransform &transform, const QRect &rect)
{
    const QPointF topLeft = transform.map(QPointF(rect.left(), rect.top()));
    const QPointF bottomRight = transform.map(QPointF(rect.left() + rect.width(), rect.top() + rect.height()));
    return QRect(topLeft.toPoint(), bottomRight.toPoint() - QPoint(1, 1));
}

} // namespace

APXPrintOut::APXPrintOut(const std::string &title, mailtoEditFile *window, TPrinter *printer, bool scale,
                         MapMode mapMode)
    : TPrintout(title), Window(window), Scale(scale), Printer(printer), MapMode_(mapMode)
{
}

APXPrintOut::~APXPrintOut() = default;

void APXPrintOut::QueryPageRange(int &minPage, int &maxPage, int &selFromPage, int &selToPage)
{
    minPage = maxPage = selFromPage = selToPage = 0;
}

void APXPrintOut::PrepareJob()
{
    const QSize pageUnits = FitWindowToPage();
    const QFont previous = DC->font();
    DC->setFont(TPrintMetrics::ChosenFont(Window));
    const int lineHeight = TPrintMetrics::LineHeight(*DC);
    DC->setFont(previous);
    LinesPerPage = TPrintMetrics::LinesPerPage(pageUnits.height(), lineHeight);

    TPrinter::TData &setup = Printer->GetSetup();
    setup.MinPage = 1;
    // A page too small for one line has no pages at all.
    setup.MaxPage = LinesPerPage == 0
                        ? 0
                        : std::int16_t(Window->GetWindowSizeLimit().height() / LinesPerPage + 1);
    RestoreWindow();
}

bool APXPrintOut::PageExists(int page)
{
    const TPrinter::TData &setup = Printer->GetSetup();
    return setup.MinPage <= page && page <= setup.MaxPage;
}

void APXPrintOut::RenderPage(int page, QRect &area)
{
    FitWindowToPage();
    const QTransform toDevice = DC->combinedTransform();
    area = MapRect(toDevice.inverted(), area);
    TPrinter::TData &setup = Printer->GetSetup();
    const std::int16_t from = setup.FromPage;
    const std::int16_t to = setup.ToPage;
    setup.FromPage = setup.ToPage = std::int16_t(page);
    Window->PaintPrintedPage(*DC, area);
    setup.FromPage = from;
    setup.ToPage = to;
    area = MapRect(toDevice, area);
    RestoreWindow();
}

QSize APXPrintOut::FitWindowToPage()
{
    const QPaintDevice *printer = DC->device();
    const QSize pageUnits(MulDiv(PageSize.width(), Window->logicalDpiX(), printer->logicalDpiX()),
                          MulDiv(PageSize.height(), Window->logicalDpiY(), printer->logicalDpiY()));

    OrgWindowRect = Window->geometry();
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
        DC->setViewTransformEnabled(SavedMapping);
    }
}
