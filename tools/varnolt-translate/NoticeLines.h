#pragma once
// A message box text as lines for a terminal.

#include <string>
#include <string_view>
#include <vector>

// One line per sentence. Sentences are separated by blank lines (CR LF CR
// LF); a break that falls inside a sentence, one whose piece does not end
// in '.', '!' or '?', becomes a blank, as does a single CR LF.
std::vector<std::string> NoticeLines(std::string_view text);
