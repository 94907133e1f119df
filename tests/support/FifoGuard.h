#pragma once
// A real named pipe (mkfifo) and a guard that keeps a test from hanging on
// it: a reader that opens the pipe the blocking way waits for a writer, and
// a writer for a reader. If the guard is still watching after its limit, it
// opens the pipe for writing, which lets such a reader go on, and holds a
// reader end that takes what a writer writes, and records that it had to.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testsupport {

// Makes a named pipe at `path`; throws where that fails.
void MakeFifo(const std::filesystem::path &path);

class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path fifo, std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    // Ends the watch; true where a reader or writer had to be let go, that
    // is, where the code under test waited on the pipe.
    bool stopAndReportHang();

private:
    void watch();

    std::filesystem::path fifo_;
    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    bool released_ = false;
    std::thread watcher_;
};

} // namespace testsupport
