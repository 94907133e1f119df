#pragma once
// Messages as lines for a terminal.

#include <string>
#include <string_view>
#include <vector>

// One line per sentence. Sentences are separated by blank lines (CR LF CR
// LF); a break that falls inside a sentence, one whose piece does not end
// in '.', '!' or '?', becomes a blank, as does a single CR LF.
std::vector<std::string> NoticeLines(std::string_view text);

// The message with each control character (C0, DEL, and C1 as UTF-8 writes
// it) shown as \xHH: names and headers of hostile mail reach the terminal
// in messages, where an escape sequence would act on it and a CR or LF
// would make a line that seems to be the program's own.
std::string WithVisibleControls(std::string_view message);
