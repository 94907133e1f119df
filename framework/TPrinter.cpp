#include "framework/TPrinter.h"

#include "platform/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

TPrinter::TPrinter()
{
    // The same names as the system settings' device line, so that a notice
    // naming this printer keeps it.
    const platform::PrinterNames names = platform::DefaultPrinterNames();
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
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(driver == PdfDriver ? output : platform::PdfOutputPath()));
    }
    data_.device = std::move(device);
    data_.driver = std::move(driver);
    data_.output = std::move(output);
}

TPrinter::~TPrinter() = default;
