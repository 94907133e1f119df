#pragma once
// The inputs of a record run read and made into records on worker threads
// ahead of their turn, and handed back in their order. Only regular files
// are read ahead, as reading them changes nothing; standard input, pipes,
// devices and names that are not there are left to be read in turn.

#include "tools/varnolt-translate/Options.h"
#include "tools/varnolt-translate/SubmissionRecord.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RecordWriter;

struct AheadOutcome {
    enum Kind {
        Prepared,
        CannotRead,
        InTurn // to be opened and read now, as it comes
    } kind = InTurn;
    PreparedSubmission prepared; // for Prepared
    int error = 0;               // errno, for CannotRead
    std::exception_ptr failure;  // thrown while reading ahead (out of memory), thrown again by Next
    std::size_t bytes = 0;       // of the file, as counted against the bytes in flight
};

class ReadAhead {
public:
    // The most bytes of files read ahead and not yet handed back, unless
    // one file alone is more: records written as they come hold little
    // more than one at a time would.
    static constexpr std::size_t BytesInFlight = std::size_t(256) << 20;

    // `writer` prepares the records, each of `threads` workers reading
    // through its own decoder of `charset`.
    ReadAhead(const std::vector<Input> &inputs, const RecordWriter &writer, const std::string &charset,
              unsigned threads, std::size_t bytesInFlight = BytesInFlight);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The next input's outcome, in the order of the inputs; every input is
    // left to be read in turn when no worker could be started.
    AheadOutcome Next();

    // The workers for this process: one for each processor it may run on,
    // at most 8.
    static unsigned Threads();

private:
    struct Slot {
        bool done = false;
        AheadOutcome outcome;
    };

    struct Room;
    void Work(const std::string &charset);
    void Read(std::size_t job, Room &room, AheadOutcome &outcome);
    void WaitForRoom(std::size_t job, std::size_t bytes);

    const std::vector<Input> &inputs_;
    const RecordWriter &writer_;
    std::mutex mutex_;
    std::condition_variable work_; // for the workers: a job, or the end
    std::condition_variable done_; // for the reader: the job it waits for
    std::condition_variable room_; // for workers with files too large for the bytes in flight
    std::vector<Slot> slots_;      // job i in slot i % size: a bounded number in flight
    std::size_t taken_ = 0;        // outcomes handed back
    std::size_t awaited_ = 0;      // the last job of those the reader waits for
    std::size_t started_ = 0;      // jobs a worker has begun
    const std::size_t bytesInFlight_;
    std::size_t inFlight_ = 0; // bytes of the files read but not yet handed back
    std::size_t waitingForRoom_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
