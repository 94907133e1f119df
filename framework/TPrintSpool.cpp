#include "framework/TPrintSpool.h"

#include "platform/WriteAll.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Qt's print-system engine keeps the options its dialogs chose for the
// queue under this key.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

TPrinter::Failure FailureOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return TPrinter::Failure::DiskSpace;
    case ENOMEM:
        return TPrinter::Failure::Memory;
    default:
        return TPrinter::Failure::General;
    }
}

// Why a file in `folder` could not be written whole: a block of our own is
// written there to learn what the print engine does not tell.
TPrinter::Failure WhyUnwritten(const std::string &folder)
{
    std::string name = folder + "/varnolt-probe-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return FailureOf(errno);
    int error = platform::WriteAll(fd, std::string(64 * 1024, '\0'));
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    close(fd);
    unlink(name.c_str());
    return error == 0 ? TPrinter::Failure::General : FailureOf(error);
}

} // namespace

TPrintSpool::TPrintSpool(QPrinter &printer) : printer_(printer), output_(printer.outputFileName())
{
    // A ".pdf" name keeps Qt's PDF engine; another keeps the print system's
    // engine, which then writes the file instead of queueing it.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    const std::string suffix = pdf ? ".pdf" : ".spool";
    std::string name = QDir::tempPath().toStdString() + "/varnolt-print-XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), int(suffix.size()));
    if (fd < 0) {
        failure_ = FailureOf(errno);
        return;
    }
    close(fd);
    spool_ = name;
    printer_.setOutputFileName(QString::fromStdString(spool_));
}

TPrintSpool::~TPrintSpool()
{
    if (spool_.empty())
        return;
    printer_.setOutputFileName(output_);
    unlink(spool_.c_str());
}

TPrinter::Failure TPrintSpool::WhyFailed() const
{
    return failure_ != TPrinter::Failure::None ? failure_ : WhyUnwritten(QDir::tempPath().toStdString());
}

TPrinter::Failure TPrintSpool::Deliver(const std::string &title)
{
    if (failure_ != TPrinter::Failure::None)
        return failure_;
    if (const TPrinter::Failure whole = CheckWhole(); whole != TPrinter::Failure::None)
        return whole;
    return output_.isEmpty() ? Submit(title) : CopyToFile();
}

// The print engine does not report a failed write; a PDF file that was
// written whole ends with its end-of-file marker.
TPrinter::Failure TPrintSpool::CheckWhole() const
{
    const int fd = open(spool_.c_str(), O_RDONLY | O_CLOEXEC);
    std::string tail(32, '\0');
    ssize_t got = -1;
    if (fd >= 0) {
        const off_t size = lseek(fd, 0, SEEK_END);
        if (size > 0 && lseek(fd, std::max<off_t>(0, size - off_t(tail.size())), SEEK_SET) >= 0)
            got = read(fd, tail.data(), tail.size());
        close(fd);
    }
    if (got > 0 && std::string_view(tail.data(), std::size_t(got)).find("%%EOF") != std::string_view::npos)
        return TPrinter::Failure::None;
    return WhyFailed();
}

TPrinter::Failure TPrintSpool::CopyToFile() const
{
    const std::string target = output_.toStdString();
    const int in = open(spool_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FailureOf(errno);
    const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const int error = errno;
        close(in);
        return FailureOf(error);
    }
    int error = 0;
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        if ((error = platform::WriteAll(out, std::string_view(block, std::size_t(got)))) != 0)
            break;
    }
    // A file system may tell of a full disk only when the data goes out;
    // a device that keeps nothing has nothing to flush.
    if (error == 0 && fsync(out) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (close(out) != 0 && error == 0)
        error = errno;
    close(in);
    if (error == 0)
        return TPrinter::Failure::None;
    struct stat info { };
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        unlink(target.c_str()); // a part of a printout is none
    return FailureOf(error);
}

// The options Qt's print-system engine would have sent with the job.
TPrinter::Failure TPrintSpool::Submit(const std::string &title) const
{
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer_.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    if (printer_.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer_.copyCount()));
        if (printer_.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (printer_.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = printer_.printEngine()->property(CupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());

    std::vector<cups_option_t> list;
    for (auto &[name, value] : options)
        list.push_back({name.data(), value.data()});
    // An instance ("queue/instance") is printed on its queue.
    const std::string queue = printer_.printerName().section(QLatin1Char('/'), 0, 0).toStdString();
    const int job = cupsPrintFile(queue.c_str(), spool_.c_str(), title.c_str(), int(list.size()), list.data());
    return job > 0 ? TPrinter::Failure::None : TPrinter::Failure::General;
}
