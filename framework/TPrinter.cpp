#include "framework/TPrinter.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <utility>

namespace {

QString PdfOutputPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Varnolt.pdf"));
}

} // namespace

TPrinter::TPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        data_.device = info.printerName().toStdString();
        data_.driver = PrintSystemDriver;
        data_.output = info.printerName().toStdString();
        return;
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(PdfOutputPath());
    data_.device = PdfDevice;
    data_.driver = PdfDriver;
    data_.output = printer_->outputFileName().toStdString();
}

TPrinter::TPrinter(std::string device, std::string driver, std::string output)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(driver == PdfDriver ? QString::fromStdString(output) : PdfOutputPath());
    }
    data_.device = std::move(device);
    data_.driver = std::move(driver);
    data_.output = std::move(output);
}

TPrinter::~TPrinter() = default;
