#pragma once
// The translation of a whole stream with no capacity test, in blocks.

#include "tools/varnolt-translate/ParallelTranslation.h"

struct StreamOutcome {
    int readError = 0;  // errno of a failed read
    int writeError = 0; // errno of a failed write; nothing more can be delivered
};

// Reads `in` to its end and writes its translation to `out` as it goes,
// holding a few megabytes at most. A large regular file is translated on
// several threads, as `plan` says.
StreamOutcome TranslateStream(int in, int out, const ParallelPlan &plan = {});

// Whether `in` is the regular file that `out` writes into, with bytes still
// to be read: what is written while it is read would be read back.
bool ReadsOwnOutput(int in, int out);
