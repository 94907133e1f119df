#include "tests/support/FifoGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

void MakeFifo(const std::filesystem::path &path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the named pipe " + path.string());
}

FifoGuard::FifoGuard(std::filesystem::path fifo, std::chrono::milliseconds limit)
    : fifo_(std::move(fifo)), limit_(limit), watcher_([this] { watch(); })
{ }

FifoGuard::~FifoGuard() { stopAndReportHang(); }

bool FifoGuard::stopAndReportHang()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
    return released_;
}

void FifoGuard::watch()
{
    std::unique_lock lock(mutex_);
    if (stopped_.wait_for(lock, limit_, [this] { return stop_; }))
        return;
    // Past the limit: open for writing until a waiting reader takes it
    // (without a reader the open fails at once), or until the test stops.
    // A waiting writer is let go by a reader end held open, which takes
    // whatever it writes.
    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    for (;;) {
        const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            ::close(writer);
            released_ = true;
        }
        char taken[4096];
        while (reader >= 0 && ::read(reader, taken, sizeof taken) > 0)
            released_ = true;
        if (stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            if (reader >= 0)
                ::close(reader);
            return;
        }
    }
}

} // namespace testsupport
