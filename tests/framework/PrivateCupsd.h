#pragma once
// A print system of the test's own: cupsd started as a child with its own
// configuration folder, listening on a socket in it, with one cups-pdf queue
// as the default printer. CUPS_SERVER points this process (and the tools it
// runs) at it. cups-pdf writes its PDF files into the job owner's "PDF"
// folder, as its system-wide configuration says.

#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace printtest {

using testsupport::WaitFor;

class PrivateCupsd {
public:
    static constexpr const char *Queue = "Varnolt-Test-PDF";

    PrivateCupsd();
    ~PrivateCupsd(); // ends cupsd
    PrivateCupsd(const PrivateCupsd &) = delete;
    PrivateCupsd &operator=(const PrivateCupsd &) = delete;

    // Empty when the queue is up; otherwise why it could not be set up.
    const std::string &whyNot() const { return whyNot_; }

    // The ids of every job the queue was ever given, done or not.
    std::vector<int> jobs() const;
    // Waits until no job is waiting or printing; false on the timeout.
    bool waitIdle() const;
    // The folder cups-pdf writes this user's files into, and those in it now
    // with their times of change (cups-pdf names a file after its job's
    // title, so jobs of the same title write the same file).
    const std::filesystem::path &outputFolder() const { return output_; }
    std::map<std::filesystem::path, std::filesystem::file_time_type> outputFiles() const;
    // cupsd's error log, for a failure's message.
    std::string log() const;

private:
    bool Fail(std::string why);

    testsupport::TempDir dir_;
    std::filesystem::path root_;
    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::string whyNot_;
};

} // namespace printtest
