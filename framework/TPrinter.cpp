/*
 * Makes the QPrinter that jobs print on and keeps the device, driver and output names beside it in
 * data_. Both constructors choose between a print-system queue and a PDF file; printing and set-up
 * are handed to TPrintJob and TPrintDialogs, which get this object to work on.
 */
#include "framework/TPrinter.h"

#include "framework/TPrintDialogs.h"
#include "framework/TPrintJob.h"
#include "platform/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

TPrinter::TPrinter()
{
    // The same names as the system settings' device line, so that a notice
    // naming this printer keeps it.
    const platform::PrinterNames names = platform::DefaultPrinterNames();
    // The driver name decides here; the output name serves as a file name only in the PDF case.
    if (names.driver == PrintSystemDriver) {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(names.device)),
                                              QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(names.output));
    }
    data_.device = names.device;
    data_.driver = names.driver;
    data_.output = names.output;
}

TPrinter::TPrinter(std::string device, std::string driver, std::string output)
{
    // Here the device lookup decides, not the driver: a device the print system knows is used even
    // if the driver is PdfDriver.
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // The output is taken as a file only with the PDF driver; an unknown printer's output may
        // be no file name, so its pages go to the default PDF path.
        printer_->setOutputFileName(QString::fromStdString(driver == PdfDriver ? output : platform::PdfOutputPath()));
    }
    // The names are stored as given even when PDF stands in, and moved only now because the lines
    // above still read them.
    data_.device = std::move(device);
    data_.driver = std::move(driver);
    data_.output = std::move(output);
}

TPrinter::~TPrinter() = default;

bool TPrinter::Print(QWidget *owner, TPrintout &printout, bool prompt)
{
    return TPrintJob(*this, printout, owner).Run(prompt);
}

bool TPrinter::Setup(QWidget *owner) { return TPrintDialogs::Setup(owner, *this); }

std::string TPrinter::FailureText(const std::string &title, Failure failure)
{
    const char *reason = "Error encountered during print";
    switch (failure) {
    case TPrinter::Failure::Canceled:
        reason = "Printing canceled";
        break;
    case TPrinter::Failure::Aborted:
        reason = "Printing aborted in Print Manager";
        break;
    case TPrinter::Failure::DiskSpace:
        reason = "Out of disk space";
        break;
    case TPrinter::Failure::Memory:
        reason = "Out of memory";
        break;
    // None has no text of its own and reads like General, so callers should ask only after a
    // failure.
    case TPrinter::Failure::None:
    case TPrinter::Failure::General:
        break;
    }
    return "'" + title + "' not printed. " + reason + ".";
}
