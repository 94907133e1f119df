#include "framework/TPrintDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <optional>

#include <sys/stat.h>

namespace framework::testhook {
namespace {
PrintDialogAnswerer *answerer = nullptr;
}

PrintDialogAnswerer::PrintDialogAnswerer() : previous_(answerer) { answerer = this; }
PrintDialogAnswerer::~PrintDialogAnswerer() { answerer = previous_; }
PrintDialogAnswerer *activePrintDialogAnswerer() { return answerer; }

} // namespace framework::testhook

namespace {

// The hook's answer, or nothing when dialogs are shown for real.
std::optional<bool> HookAnswer(TPrintDialogs::Kind kind, QWidget *owner, TPrinter &printer)
{
    auto *hook = framework::testhook::activePrintDialogAnswerer();
    if (!hook)
        return std::nullopt;
    hook->requests.push_back({kind, owner, printer.GetSetup()});
    if (hook->work)
        return std::nullopt;
    return hook->answer && hook->answer(hook->requests.back(), printer.GetSetup());
}

// Runs a real dialog: modally, or shown and worked by the test hook.
int Run(QDialog &dialog)
{
    auto *hook = framework::testhook::activePrintDialogAnswerer();
    if (!hook || !hook->work)
        return dialog.exec();
    // Run as for real: Qt's set-up dialog takes its choices only in exec().
    QTimer::singleShot(0, &dialog, [&dialog, hook] {
        hook->work(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

// Qt's dialog shows its "Print range" group (a page range and CUPS's own
// page selection) even when the printout offers neither; it is hidden then.
// Its "Reverse" box always is: a job prints its pages first to last.
//
// On accepting, Qt's dialog gives a print-system printer the paper of its
// Properties, which, never opened, hold the printer's defaults rather than
// the paper and orientation chosen in Print Setup; those are kept then.
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter *printer, QWidget *owner)
        : QPrintDialog(printer, owner), layout_(printer->pageLayout()), printerName_(printer->printerName())
    {
        RefuseNamedPipes();
    }

    void accept() override
    {
        const bool propertiesOpened = PropertiesOpened();
        QPrintDialog::accept();
        QPrinter &device = *printer();
        if (result() == Accepted && !propertiesOpened && device.outputFormat() == QPrinter::NativeFormat
            && device.printerName() == printerName_)
            device.setPageLayout(layout_);
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (!testOption(PrintPageRange) && !testOption(PrintSelection))
            if (auto *range = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
                range->hide();
        if (auto *reverse = findChild<QWidget *>(QStringLiteral("reverse")))
            reverse->hide();
    }

private:
    // Qt's check of the output file opens it to add to it, which waits
    // without end for a reader of a named pipe; a pipe is refused first.
    void RefuseNamedPipes()
    {
        auto *buttons = findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        if (!buttons || metaObject()->indexOfSlot("_q_checkFields()") < 0)
            return;
        disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            const auto *file = findChild<QLineEdit *>(QStringLiteral("filename"));
            struct stat info { };
            if (file && file->isEnabled() && stat(QFile::encodeName(file->text()).constData(), &info) == 0
                && S_ISFIFO(info.st_mode)) {
                // A file name is shown as written, never read as markup.
                QMessageBox box(
                    QMessageBox::Warning, windowTitle(),
                    QStringLiteral("%1 is a named pipe.\nPlease choose a different file name.").arg(file->text()),
                    QMessageBox::Ok, this);
                box.setTextFormat(Qt::PlainText);
                box.exec();
                return;
            }
            QMetaObject::invokeMethod(this, "_q_checkFields");
        });
    }

    // Qt makes the Properties dialog when they are first opened, and again
    // for each printer chosen.
    bool PropertiesOpened() const
    {
        for (const QDialog *child : findChildren<QDialog *>())
            if (child->inherits("QPrintPropertiesDialog"))
                return true;
        return false;
    }

    QPageLayout layout_;
    QString printerName_;
};

// The names the chosen printer is known by, as a new printer object of it
// would have them.
void TakePrinterNames(TPrinter::TData &data, const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        data.device = TPrinter::PdfDevice;
        data.driver = TPrinter::PdfDriver;
        data.output = printer.outputFileName().toStdString();
    } else {
        data.device = data.output = printer.printerName().toStdString();
        data.driver = TPrinter::PrintSystemDriver;
    }
}

} // namespace

bool TPrintDialogs::Print(QWidget *owner, TPrinter &printer)
{
    TPrinter::TData &data = printer.GetSetup();
    if (std::optional<bool> hooked = HookAnswer(Kind::Print, owner, printer)) {
        data.Error = 0;
        if (*hooked)
            printer.GetPrinter().setCopyCount(data.Copies);
        return *hooked;
    }

    QPrinter &device = printer.GetPrinter();
    device.setCopyCount(data.Copies);
    PrintDialog dialog(&device, owner);
    const bool pageRange = !(data.Flags & NoPageNums);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageRange);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(data.Flags & NoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (pageRange)
        dialog.setMinMax(data.MinPage, data.MaxPage);
    // Qt's dialog cannot fail; a cancel is not an error either.
    data.Error = 0;
    if (Run(dialog) != QDialog::Accepted)
        return false;

    data.Flags &= ~std::uint32_t(Selection | PageNums);
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        data.Flags |= PageNums;
        data.FromPage = std::int16_t(device.fromPage());
        data.ToPage = std::int16_t(device.toPage());
    } else if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        data.Flags |= Selection;
    }
    data.Copies = std::uint16_t(device.copyCount());
    TakePrinterNames(data, device);
    return true;
}

bool TPrintDialogs::Setup(QWidget *owner, TPrinter &printer)
{
    if (std::optional<bool> hooked = HookAnswer(Kind::Setup, owner, printer)) {
        printer.GetSetup().Error = 0;
        return *hooked;
    }
    QPageSetupDialog dialog(&printer.GetPrinter(), owner);
    printer.GetSetup().Error = 0;
    if (Run(dialog) != QDialog::Accepted)
        return false;
    TakePrinterNames(printer.GetSetup(), printer.GetPrinter());
    return true;
}
