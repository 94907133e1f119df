#include "tools/varnolt-translate/ReadAhead.h"

#include "tools/varnolt-translate/Processors.h"
#include "tools/varnolt-translate/ReadInput.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/TextDecoder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Jobs in flight for each worker: enough that none waits for the reader.
constexpr std::size_t JobsPerWorker = 16;
// When the reader has to wait, it waits for this many jobs at once, so
// that it is not woken for each.
constexpr std::size_t AwaitedJobs = 8;

} // namespace

// What a worker keeps from one input to the next.
struct ReadAhead::Room {
    std::unique_ptr<TextDecoder> decoder; // iconv's state is not for sharing
    InputRoom input;
    Submission submission;
};

ReadAhead::ReadAhead(const std::vector<Input> &inputs, const RecordWriter &writer, const std::string &charset,
                     unsigned threads, std::size_t bytesInFlight)
    : inputs_(inputs),
      writer_(writer),
      slots_(std::size_t(std::max(threads, 1u)) * JobsPerWorker),
      bytesInFlight_(bytesInFlight)
{
    workers_.reserve(std::max(threads, 1u));
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
        try {
            workers_.emplace_back([this, charset] { Work(charset); });
        } catch (...) { // no thread, or no memory for one
            break;      // as many as the system gives
        }
    }
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    room_.notify_all();
    for (std::thread &worker : workers_)
        worker.join();
}

unsigned ReadAhead::Threads() { return std::min(UsableProcessors(), 8u); }

AheadOutcome ReadAhead::Next()
{
    if (workers_.empty())
        return AheadOutcome();
    std::unique_lock lock(mutex_);
    Slot &slot = slots_[taken_ % slots_.size()];
    if (!slot.done) {
        awaited_ = std::min({taken_ + AwaitedJobs, taken_ + slots_.size(), inputs_.size()}) - 1;
        const Slot &last = slots_[awaited_ % slots_.size()];
        // Not for later jobs once a worker waits for room: they may wait
        // for this one to be handed back.
        done_.wait(lock, [&] { return slot.done && (last.done || waitingForRoom_ != 0); });
    }
    AheadOutcome outcome = std::move(slot.outcome);
    slot = Slot();
    ++taken_;
    inFlight_ -= outcome.bytes;
    const bool roomWaited = waitingForRoom_ != 0;
    lock.unlock();
    // Its slot is free for the job that many places further on.
    work_.notify_one();
    if (roomWaited)
        room_.notify_all();
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return outcome;
}

void ReadAhead::Work(const std::string &charset)
{
    Room room;
    try {
        room.decoder = TextDecoder::Open(charset);
    } catch (const std::bad_alloc &) {
        // Thrown here it would end the program; without a decoder the
        // inputs are left to be read in turn.
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || (started_ < inputs_.size() && started_ < taken_ + slots_.size()); });
        if (stopping_)
            return;
        const std::size_t job = started_++;
        lock.unlock();
        AheadOutcome outcome;
        try {
            Read(job, room, outcome);
        } catch (...) { // what it counted in flight is still given back
            outcome.failure = std::current_exception();
        }
        lock.lock();
        slots_[job % slots_.size()] = {true, std::move(outcome)};
        if (job == taken_ || job == awaited_)
            done_.notify_one();
    }
}

// The next job to be handed back always goes on, so that one file larger
// than the bytes in flight is read all the same.
void ReadAhead::WaitForRoom(std::size_t job, std::size_t bytes)
{
    std::unique_lock lock(mutex_);
    const auto room = [&] { return stopping_ || job == taken_ || inFlight_ + bytes <= bytesInFlight_; };
    if (!room()) {
        ++waitingForRoom_;
        done_.notify_one(); // the reader may be waiting for a later job
        room_.wait(lock, room);
        --waitingForRoom_;
    }
    inFlight_ += bytes;
}

void ReadAhead::Read(std::size_t job, Room &room, AheadOutcome &outcome)
{
    const Input &input = inputs_[job];
    struct stat status;
    if (!room.decoder || input.standardInput || stat(input.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    outcome.bytes = std::size_t(status.st_size);
    WaitForRoom(job, outcome.bytes);
    // Not blocking, and looked at again once open: a file swapped for a pipe
    // since the stat is left to be read in turn instead of holding a worker.
    const int fd = open(input.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        outcome.kind = AheadOutcome::CannotRead;
        outcome.error = errno;
        return;
    }
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    const int error = ReadWhole(fd, room.input);
    close(fd);
    if (error != 0) {
        outcome.kind = AheadOutcome::CannotRead;
        outcome.error = error;
        return;
    }
    outcome.kind = AheadOutcome::Prepared;
    outcome.prepared =
        PrepareSubmission(room.input.text(), input.name, nullptr, *room.decoder, writer_, room.submission);
}
