#pragma once
// The translation of a large regular file on several threads: each reads and
// translates its own piece, and the pieces are written in order.

#include "translate/OnePassTranslation.h"

#include <cstddef>
#include <sys/types.h>

struct ParallelPlan {
    std::size_t pieceSize = 1 << 17; // small enough that a piece and its translation stay in a core's cache
    unsigned threads = 0;            // 0: one for each processor the program may use, at most 12
};

struct ParallelOutcome {
    int writeError = 0; // errno of a failed write; nothing more can be delivered
    off_t resumeAt = 0; // where the rest of the file is to be read from, a boundary
};

// Translates the bytes of the regular file `in` from `from` up to near its
// present size into `out`, continuing `translation`, which is left as it
// stands at `resumeAt`. Stops short, with nothing lost, where a read fails
// or the file shrinks: the caller reads the rest in turn and meets the same
// failure or end there. Without the memory for its pieces it translates
// nothing, and with fewer threads than it asks for it goes on with those.
ParallelOutcome TranslateFileInParallel(int in, off_t from, off_t size, int out,
                                        translate::OnePassTranslation &translation, ParallelPlan plan = {});

// The threads a plan's translation would use.
unsigned ParallelThreads(const ParallelPlan &plan);
