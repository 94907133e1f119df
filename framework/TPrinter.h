#pragma once
// The printer object: the printer a program prints on and its print
// settings, made from the print system's default printer. Where none is
// configured, Qt's PDF file printer stands in (device "PDF", driver "pdf",
// output a file), so printing works on every desktop.

#include "platform/DefaultPrinter.h"

#include <cstdint>
#include <memory>
#include <string>

class QPrinter;
class QWidget;
class TPrintout;

class TPrinter {
public:
    // The print settings of the printer dialogs.
    struct TData {
        std::uint32_t Flags = 0;
        std::uint32_t Error = 0;    // not 0 when there is no printer or the last dialog failed
        std::int16_t FromPage = -1; // -1: not set
        std::int16_t ToPage = -1;
        std::int16_t MinPage = -1;
        std::int16_t MaxPage = -1;
        std::uint16_t Copies = 1;

        const std::string &GetDeviceName() const { return device; }
        const std::string &GetDriverName() const { return driver; }
        const std::string &GetOutputName() const { return output; }

        std::string device, driver, output;
    };

    // The print system's default printer, else the PDF file printer.
    TPrinter();
    // A printer of the given names, as the system settings' device line
    // gives them; a name the print system does not know stays a name.
    TPrinter(std::string device, std::string driver, std::string output);
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    TData &GetSetup() { return data_; }
    const TData &GetSetup() const { return data_; }

    // The Qt printer that prints the job.
    QPrinter &GetPrinter() { return *printer_; }

    // Why a job was not printed; each has its reason in the failure report.
    enum class Failure {
        None,
        General,
        Canceled,
        Aborted,
        DiskSpace,
        Memory
    };

    // Prints `printout` as one job owned by `owner`: the print dialog when
    // `prompt`, then, with `owner` disabled, the progress dialog and the
    // pages while they exist. False when the dialog was cancelled, which
    // shows nothing, or when the job failed or was cancelled, which is
    // reported in a "Print Error" box.
    bool Print(QWidget *owner, TPrintout &printout, bool prompt = true);
    // The printer set-up dialog for these settings, owned by `owner`;
    // false on Cancel.
    bool Setup(QWidget *owner);
    // The failure report's text for a job titled `title`.
    static std::string FailureText(const std::string &title, Failure failure);

    // The names a print-system printer is known by here.
    static constexpr const char *PrintSystemDriver = platform::PrintSystemDriver;
    static constexpr const char *PdfDevice = platform::PdfDevice;
    static constexpr const char *PdfDriver = platform::PdfDriver;

private:
    TData data_;
    std::unique_ptr<QPrinter> printer_;
};
