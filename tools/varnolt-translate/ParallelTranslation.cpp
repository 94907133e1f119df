#include "tools/varnolt-translate/ParallelTranslation.h"

#include "platform/WriteAll.h"
#include "tools/varnolt-translate/Processors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using translate::OnePassTranslation;

// The bytes a boundary is decided by on either side of a nominal cut.
constexpr std::size_t Margin = 4;

constexpr std::size_t Stopped = std::numeric_limits<std::size_t>::max();
constexpr std::size_t NoPiece = Stopped - 1;

// Where a translated piece waits for its turn to be written.
struct Slot {
    std::unique_ptr<char[]> output;
    std::atomic<std::size_t> accepts; // the piece it may take next, or Stopped
    std::atomic<std::size_t> holds{NoPiece};

    // Set by the piece's translator before `holds`.
    std::size_t written = 0;
    bool read = false; // false: the file failed or ended within the piece
    off_t end = 0;     // the boundary after the piece in the file
    OnePassTranslation::State state;
};

struct Job {
    int in;
    int out;
    off_t from;
    std::size_t pieceSize;
    std::size_t pieces;
    OnePassTranslation::State initial;
    std::vector<Slot> slots;

    std::atomic<std::size_t> nextPiece{0};
    std::atomic<std::size_t> offers{0}; // made and not yet looked at by the writer

    // The writer's, under `writing`.
    std::mutex writing;
    std::size_t nextToWrite = 0;
    OnePassTranslation::State state;
    off_t resumeAt;
    int writeError = 0;
    bool stopped = false;
};

// Reads `size` bytes at `offset`; false where the file fails or ends first.
bool ReadAt(int fd, char *to, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t got = pread(fd, to, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        size -= std::size_t(got);
        offset += got;
    }
    return true;
}

// Waits until `slot` may take `piece`; false when the job was stopped.
bool AwaitSlot(Slot &slot, std::size_t piece)
{
    for (;;) {
        const std::size_t accepts = slot.accepts.load();
        if (accepts == piece)
            return true;
        if (accepts == Stopped)
            return false;
        slot.accepts.wait(accepts);
    }
}

void Stop(Job &job)
{
    job.stopped = true;
    for (Slot &slot : job.slots) {
        slot.accepts.store(Stopped);
        slot.accepts.notify_all();
    }
}

// Writes the pieces that are ready, in order; under `writing`.
void WriteReady(Job &job)
{
    while (!job.stopped && job.nextToWrite < job.pieces) {
        const std::size_t piece = job.nextToWrite;
        Slot &slot = job.slots[piece % job.slots.size()];
        if (slot.holds.load() != piece)
            return;
        if (!slot.read) { // the rest is read in turn, where the failure is met again
            Stop(job);
            return;
        }
        if (const int error = platform::WriteAll(job.out, std::string_view(slot.output.get(), slot.written));
            error != 0) {
            job.writeError = error;
            Stop(job);
            return;
        }
        job.state = {slot.state.fieldOpen, job.state.delimiterSeen || slot.state.delimiterSeen};
        job.resumeAt = slot.end;
        job.nextToWrite = piece + 1;
        slot.holds.store(NoPiece);
        slot.accepts.store(piece + job.slots.size());
        slot.accepts.notify_all();
    }
}

// Whoever finishes a piece writes what is ready, unless another is writing
// already: that one sees the offer in `offers` and looks again before it
// lets go. Counting offers, rather than trying the lock, cannot leave a
// finished piece unwritten while every translator waits for a free slot.
void OfferToWrite(Job &job)
{
    if (job.offers.fetch_add(1) != 0)
        return;
    std::size_t seen = 1;
    for (;;) {
        {
            const std::lock_guard lock(job.writing);
            WriteReady(job);
        }
        const std::size_t left = job.offers.fetch_sub(seen) - seen;
        if (left == 0)
            return;
        seen = left;
    }
}

void Translate(Job &job, Slot &slot, std::size_t piece, char *input)
{
    const std::size_t before = piece == 0 ? 0 : Margin;
    const off_t offset = job.from + off_t(piece * job.pieceSize) - off_t(before);
    const std::size_t size = before + job.pieceSize + Margin;
    slot.read = ReadAt(job.in, input, size, offset);
    if (!slot.read)
        return;
    const std::string_view text(input, size);
    const std::size_t start = piece == 0 ? 0 : OnePassTranslation::BoundaryFrom(text, before);
    const std::size_t end = OnePassTranslation::BoundaryFrom(text, before + job.pieceSize);
    OnePassTranslation translation(piece == 0 ? job.initial : OnePassTranslation::StateBefore(text, start));
    slot.written =
        translation.Translate(text.substr(start, end - start), OnePassTranslation::End::Boundary, slot.output.get())
            .written;
    slot.state = translation.Current();
    slot.end = offset + off_t(end);
}

// Allocates nothing: a worker that ran out of memory could not say so.
void Work(Job &job, char *input)
{
    for (;;) {
        const std::size_t piece = job.nextPiece.fetch_add(1);
        if (piece >= job.pieces)
            return;
        Slot &slot = job.slots[piece % job.slots.size()];
        if (!AwaitSlot(slot, piece))
            return;
        Translate(job, slot, piece, input);
        slot.holds.store(piece);
        OfferToWrite(job);
    }
}

} // namespace

unsigned ParallelThreads(const ParallelPlan &plan)
{
    return plan.threads != 0 ? plan.threads : std::min(12u, UsableProcessors());
}

ParallelOutcome TranslateFileInParallel(int in, off_t from, off_t size, int out, OnePassTranslation &translation,
                                        ParallelPlan plan)
{
    Job job;
    job.in = in;
    job.out = out;
    job.from = from;
    job.pieceSize = std::max<std::size_t>(1, plan.pieceSize);
    // Every piece's last cut needs the margin after it inside the file.
    const off_t usable = size - from - off_t(Margin);
    job.pieces = usable > 0 ? std::size_t(usable) / job.pieceSize : 0;
    job.initial = translation.Current();
    job.state = job.initial;
    job.resumeAt = from;

    const unsigned threads =
        unsigned(std::clamp<std::size_t>(ParallelThreads(plan), 1, std::max<std::size_t>(1, job.pieces)));
    // Everything the threads use is had before any starts; without the
    // room for it the whole file is left to be read in turn.
    std::vector<std::unique_ptr<char[]>> inputs;
    std::vector<std::jthread> helpers;
    try {
        // Two pieces a thread: one being translated while the other waits.
        job.slots = std::vector<Slot>(2 * threads);
        for (std::size_t k = 0; k < job.slots.size(); ++k) {
            job.slots[k].output =
                std::make_unique_for_overwrite<char[]>(OnePassTranslation::MaxOutput(Margin + job.pieceSize + Margin));
            job.slots[k].accepts.store(k);
        }
        for (unsigned t = 0; t < threads; ++t)
            inputs.push_back(std::make_unique_for_overwrite<char[]>(Margin + job.pieceSize + Margin));
        helpers.reserve(threads - 1);
    } catch (const std::bad_alloc &) {
        return {0, from};
    }
    if (job.pieces > 0) {
        for (unsigned t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back([&job, input = inputs[t].get()] { Work(job, input); });
            } catch (...) {
                break; // as many as the system gives; fewer only take longer
            }
        }
        Work(job, inputs[0].get());
        helpers.clear(); // joined
    }
    // Every thread has ended: what is left ready is written now.
    {
        const std::lock_guard lock(job.writing);
        WriteReady(job);
    }
    translation = OnePassTranslation(job.state);
    return {job.writeError, job.resumeAt};
}
