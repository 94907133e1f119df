#include "platform/DefaultPrinter.h"

#include "platform/Directories.h"

#include <QFileInfo>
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
    // The desktop's documents folder (XDG user dirs) is named even where the
    // account has none; a file cannot be made in a folder that is not there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::filesystem::path folder = !documents.isEmpty() && QFileInfo(documents).isDir()
                                             ? std::filesystem::path(documents.toStdString())
                                             : DirectoryPath(Directory::Home);
    return (folder / "Varnolt.pdf").string();
}

std::string DeviceLine(const PrinterNames &names) { return names.device + "," + names.driver + "," + names.output; }

} // namespace platform
