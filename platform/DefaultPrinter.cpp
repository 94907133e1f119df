#include "platform/DefaultPrinter.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {

PrinterNames DefaultPrinterNames()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        const std::string name = info.printerName().toStdString();
        return {name, PrintSystemDriver, name};
    }
    return {PdfDevice, PdfDriver, PdfOutputPath()};
}

std::string PdfOutputPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Varnolt.pdf")).toStdString();
}

std::string DeviceLine(const PrinterNames &names) { return names.device + "," + names.driver + "," + names.output; }

} // namespace platform
