#pragma once
// While one exists, no file of the process can grow beyond `bytes`: the
// disk "fills up" there, and writes past it fail as on a full disk.

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFullAfter()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    DiskFullAfter(const DiskFullAfter &) = delete;
    DiskFullAfter &operator=(const DiskFullAfter &) = delete;

private:
    struct rlimit saved_ { };
    void (*handler_)(int);
};

} // namespace testsupport
