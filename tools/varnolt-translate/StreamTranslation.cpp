/*
 * Passes one descriptor's bytes through a single translation object to another descriptor. A large
 * enough regular file goes through the threads first, and the block loop then takes the rest from
 * the file offset with the same object. The first failed read or write ends the work and is
 * returned as its errno. A separate check compares the two descriptors' files and the input's
 * position.
 */
#include "tools/varnolt-translate/StreamTranslation.h"

#include "platform/WriteAll.h"
#include "translate/OnePassTranslation.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using translate::OnePassTranslation;

constexpr std::size_t Block = 1 << 18;
constexpr std::size_t Carry = 4; // the most a block can leave for the next

// A regular file of many blocks is translated on several threads first; the
// rest, and everything read from a pipe or a terminal, in turn.
int TranslateMostInParallel(int in, int out, OnePassTranslation &translation, const ParallelPlan &plan)
{
    struct stat status;
    if (fstat(in, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    const off_t from = lseek(in, 0, SEEK_CUR);
    // With fewer than four pieces left the loop does everything: at a pieceSize of 1000, 3999
    // bytes stay here. Returning 0 means no write error, and the offset has not moved.
    if (from < 0 || ParallelThreads(plan) < 2 || status.st_size - from < off_t(4 * plan.pieceSize))
        return 0;
    const ParallelOutcome outcome = TranslateFileInParallel(in, from, status.st_size, out, translation, plan);
    if (outcome.writeError == 0 && lseek(in, outcome.resumeAt, SEEK_SET) < 0)
        return 0; // cannot happen on a regular file; the rest would be read twice
    return outcome.writeError;
}

} // namespace

StreamOutcome TranslateStream(int in, int out, const ParallelPlan &plan)
{
    OnePassTranslation translation;
    if (const int error = TranslateMostInParallel(in, out, translation, plan); error != 0)
        return {0, error};
    const auto input = std::make_unique_for_overwrite<char[]>(Carry + Block);
    const auto output = std::make_unique_for_overwrite<char[]>(OnePassTranslation::MaxOutput(Carry + Block));
    std::size_t kept = 0;
    for (;;) {
        // New bytes go behind the kept ones; asking for Block at most keeps them inside the buffer
        // while kept is no more than Carry.
        const ssize_t got = read(in, input.get() + kept, Block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {errno, 0};
        const std::size_t size = kept + std::size_t(got);
        // The end of input still makes one last call, with just the kept bytes, so a tail waiting
        // for more is settled.
        const auto end = got == 0 ? OnePassTranslation::End::Final : OnePassTranslation::End::More;
        const OnePassTranslation::Progress progress =
            translation.Translate(std::string_view(input.get(), size), end, output.get());
        if (const int error = platform::WriteAll(out, std::string_view(output.get(), progress.written)); error != 0)
            return {0, error};
        kept = size - progress.taken;
        std::memmove(input.get(), input.get() + progress.taken, kept);
        if (got == 0)
            return {};
    }
}

bool ReadsOwnOutput(int in, int out)
{
    struct stat input, output;
    if (fstat(in, &input) != 0 || fstat(out, &output) != 0 || !S_ISREG(output.st_mode))
        return false;
    // Device and inode together identify a file, so a hard link under another path matches too.
    if (input.st_dev != output.st_dev || input.st_ino != output.st_ino)
        return false;
    const off_t at = lseek(in, 0, SEEK_CUR);
    return at >= 0 && at < input.st_size;
}
