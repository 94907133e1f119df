/*
 * Runs one print job from page selection to delivery. Run settles the page range, with or without
 * the print dialog, then opens a progress dialog, disables the owner and paints into a spool;
 * PrintCopies repeats PrintPages as often as needed. Failures come back as values, and the first
 * one ends the job. Events are processed between pages, so the guard objects keep the owner from
 * being used meanwhile, and their order of construction and destruction matters.
 */
#include "framework/TPrintJob.h"

#include "framework/TPrintDialogs.h"
#include "framework/TPrintProgressDialog.h"
#include "framework/TPrintSpool.h"
#include "framework/TPrintout.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <new>

namespace {

// Disables the job's owner window for as long as it lives. Its frame's own
// close (the window manager's close button, Alt+F4) is refused meanwhile: a
// disabled window takes no commands.
class DisabledOwner : public QObject {
public:
    // The close event goes to the top-level window, so the filter sits there, while only the owner
    // itself is disabled. Its earlier state is kept, so an owner that was already disabled stays
    // so afterwards.
    explicit DisabledOwner(QWidget *owner)
        : owner_(owner), window_(owner ? owner->window() : nullptr), wasEnabled_(owner && owner->isEnabled())
    {
        if (!owner_)
            return;
        window_->installEventFilter(this);
        owner_->setEnabled(false);
    }
    ~DisabledOwner() override
    {
        // The job processes events, so either widget may have been destroyed by now; the QPointers
        // are null then.
        if (window_)
            window_->removeEventFilter(this);
        if (owner_)
            owner_->setEnabled(wasEnabled_);
    }
    DisabledOwner(const DisabledOwner &) = delete;
    DisabledOwner &operator=(const DisabledOwner &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Ignoring the event refuses the close, and returning true keeps it from the window's own
        // handler.
        if (watched == window_ && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> window_;
    bool wasEnabled_;
};

// Gives the user's window back the activation and the keyboard focus it had
// when the job was asked for. The dialogs take the activation, and Qt drops
// the focus of a window it disables; left so, the window's first document
// would take the focus, and become the active one, when it is activated.
class KeptFocus {
public:
    explicit KeptFocus(QWidget *owner)
        : window_(owner ? owner->window() : nullptr),
          focus_(window_ ? window_->focusWidget() : nullptr),
          wasActive_(window_ && QApplication::activeWindow() == window_)
    { }
    ~KeptFocus()
    {
        // A disabled widget cannot take the focus, so this must run after DisabledOwner has
        // enabled the owner again.
        if (focus_ && focus_->isEnabled())
            focus_->setFocus(Qt::OtherFocusReason);
        if (wasActive_ && window_)
            window_->activateWindow();
    }
    KeptFocus(const KeptFocus &) = delete;
    KeptFocus &operator=(const KeptFocus &) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    bool wasActive_;
};

TPrinter::Failure FailureOfState(const QPrinter &printer)
{
    // The idle and active states both count as no failure.
    switch (printer.printerState()) {
    case QPrinter::Error:
        return TPrinter::Failure::General;
    case QPrinter::Aborted:
        return TPrinter::Failure::Aborted;
    default:
        return TPrinter::Failure::None;
    }
}

} // namespace

TPrintJob::TPrintJob(TPrinter &printer, TPrintout &printout, QWidget *owner)
    : printer_(printer), printout_(printout), owner_(owner)
{ }

bool TPrintJob::Run(bool prompt)
{
    // Declared first, so it notes the focus before any dialog opens and gives it back last, after
    // the error box as well.
    const KeptFocus kept(owner_);
    TPrinter::TData &data = printer_.GetSetup();
    int minPage = 0, maxPage = 0, selFrom = 0, selTo = 0;
    printout_.QueryPageRange(minPage, maxPage, selFrom, selTo);
    // The settings belong to the printer and outlast the job, so choices left from an earlier one
    // are cleared. Without the prompt, both choice flags therefore stay clear.
    data.Flags &= ~std::uint32_t(TPrintDialogs::NoPageNums | TPrintDialogs::NoSelection | TPrintDialogs::PageNums
                                 | TPrintDialogs::Selection);
    // Pages 1 to 12 make a range; 0 to 0, the starting values, make none, and the dialog then
    // offers no page range.
    const bool pageRange = minPage > 0 && maxPage >= minPage;
    if (pageRange) {
        data.MinPage = std::int16_t(minPage);
        data.MaxPage = std::int16_t(maxPage);
    } else {
        data.Flags |= TPrintDialogs::NoPageNums;
    }
    if (selFrom <= 0 || selTo < selFrom)
        data.Flags |= TPrintDialogs::NoSelection;

    if (prompt && !TPrintDialogs::Print(owner_, printer_))
        return false;

    // The user's page range comes first, then the selection, then the printout's own range. With
    // none of them, pages run from 1 until the printout says that one does not exist.
    fromPage_ = 1;
    toPage_ = LastPage;
    if (data.Flags & TPrintDialogs::PageNums) {
        fromPage_ = data.FromPage;
        toPage_ = data.ToPage;
    } else if (data.Flags & TPrintDialogs::Selection) {
        fromPage_ = selFrom;
        toPage_ = selTo;
    } else if (pageRange) {
        fromPage_ = minPage;
        toPage_ = maxPage;
    }

    TPrinter::Failure failure = TPrinter::Failure::None;
    {
        // Destroyed in reverse order: the owner is enabled again before the progress dialog goes,
        // and both are done with before Report shows its box.
        TPrintProgressDialog progress(owner_, printout_.GetTitle(), data.GetDeviceName(), data.GetOutputName());
        DisabledOwner disabled(owner_);
        progress.show();
        TakeMessages();
        QPrinter &device = printer_.GetPrinter();
        TPrintSpool spool(device);
        failure = spool.GetFailure();
        QPainter dc;
        try {
            if (failure == TPrinter::Failure::None)
                failure = dc.begin(&device) ? PrintCopies(dc, progress) : TPrinter::Failure::General;
        } catch (const std::bad_alloc &) {
            failure = TPrinter::Failure::Memory;
        }
        // The abort comes before the painter ends, because ending it would otherwise finish the
        // incomplete job as a normal one.
        if (failure != TPrinter::Failure::None)
            device.abort();
        // Ending the painter completes the output and can itself fail, so the printer's state is
        // read only afterwards. The painter is not active if it could not begin.
        if (dc.isActive())
            dc.end();
        if (failure == TPrinter::Failure::None)
            failure = FailureOfState(device);
        // The engine's writes to the spool file fail without a word of why.
        if (failure == TPrinter::Failure::General)
            failure = spool.WhyFailed();
        // Only a complete job reaches the printer.
        if (failure == TPrinter::Failure::None)
            failure = spool.Deliver(printout_.GetTitle());
    }
    if (failure == TPrinter::Failure::None)
        return true;
    Report(failure);
    return false;
}

// Prints all copies. With 3 copies and a driver that cannot repeat them, the pages are run through
// three times; a count of 0 still gives one pass.
TPrinter::Failure TPrintJob::PrintCopies(QPainter &dc, TPrintProgressDialog &progress)
{
    QPrinter &device = printer_.GetPrinter();
    printout_.SetPrintParams(&dc, QSize(device.width(), device.height()));
    printout_.PrepareJob();
    // One pass when the driver makes the copies itself.
    const int passes = device.supportsMultipleCopies() ? 1 : std::max<int>(1, printer_.GetSetup().Copies);
    bool pageOpen = true; // beginning the painter opened the first page
    TPrinter::Failure failure = TPrinter::Failure::None;
    for (int copy = 0; copy < passes && failure == TPrinter::Failure::None; ++copy)
        failure = PrintPages(progress, pageOpen);
    // Reached after a cancelled or failed pass too, so PrepareJob is matched on those ways out.
    printout_.EndPrinting();
    return failure;
}

// Prints one copy. The caller keeps pageOpen across copies, as only the very first page of the job
// is already open.
TPrinter::Failure TPrintJob::PrintPages(TPrintProgressDialog &progress, bool &pageOpen)
{
    QPrinter &device = printer_.GetPrinter();
    const QSize pageSize(device.width(), device.height());
    printout_.BeginDocument(fromPage_, toPage_);
    TPrinter::Failure failure = TPrinter::Failure::None;
    for (int page = fromPage_; page <= toPage_ && page <= LastPage && printout_.PageExists(page); ++page) {
        progress.SetPage(page);
        TakeMessages();
        // Cancel is checked before the page is started and again after it is rendered, each time
        // once waiting events, such as a click on the button, have been handled.
        if (progress.IsCanceled()) {
            failure = TPrinter::Failure::Canceled;
            break;
        }
        // For pages 2 to 4, the first copy starts a new page before 3 and 4 only; a second copy
        // does so before 2 as well.
        if (!pageOpen && !device.newPage()) {
            failure = TPrinter::Failure::General;
            break;
        }
        pageOpen = false; // the next page must be started
        QRect area(QPoint(0, 0), pageSize);
        printout_.RenderPage(page, area);
        TakeMessages();
        if (progress.IsCanceled()) {
            failure = TPrinter::Failure::Canceled;
            break;
        }
        if ((failure = FailureOfState(device)) != TPrinter::Failure::None)
            break;
    }
    // The loop leaves by break, not return, so that this call always follows BeginDocument.
    printout_.EndDocument();
    return failure;
}

// The job keeps the calling thread busy; without this the progress dialog could neither repaint
// nor notice a cancel.
void TPrintJob::TakeMessages() { QApplication::processEvents(); }

// A job cancelled while printing is reported here too, whereas a cancelled print dialog ends Run
// without a message.
void TPrintJob::Report(TPrinter::Failure failure) const
{
    // The framework's own box: no beep.
    platform::MessageBox(owner_, TPrinter::FailureText(printout_.GetTitle(), failure), "Print Error",
                         platform::Icon::Stop);
}
