#pragma once
// The print system's default printer, named as the system settings' device
// line names it: device, driver and port. Where no printer is configured,
// Qt's PDF file printer stands in, so printing works on every desktop.

#include <string>

namespace platform {

struct PrinterNames {
    std::string device;
    std::string driver;
    std::string output;
};

inline constexpr const char *PrintSystemDriver = "cups";
inline constexpr const char *PdfDevice = "PDF";
inline constexpr const char *PdfDriver = "pdf";

PrinterNames DefaultPrinterNames();

// Where the PDF file printer writes: Varnolt.pdf in the desktop's documents
// folder where it exists, else in the home folder.
std::string PdfOutputPath();

// "device,driver,port".
std::string DeviceLine(const PrinterNames &names);

} // namespace platform
