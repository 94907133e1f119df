#pragma once
// How a profile (INI) file's lines read, for its reader and its writer alike.
//
// A line ends at LF, CR LF or a CR alone, as Windows reads them. Blanks
// (space, tab) and line ends around names and values do not count. A line
// "[name]" opens a section, its name ending at the first ']'; a line that
// starts with '[' but has no ']' opens none and reads like any other line,
// as Windows reads it. "key=value" is an entry, split at the first '='.
// Lines starting with ';', lines without '=' and lines with an empty key are
// not entries.

#include <string_view>

namespace platform::profile {

struct Line {
    enum class Kind {
        Other,
        Section,
        Entry
    } kind = Kind::Other;
    std::string_view name;
    std::string_view value; // as written, quotes and all
};

Line parseLine(std::string_view line);

// Takes the next line, with its line end, off the front of `content`.
std::string_view takeLine(std::string_view &content);

// Whether `line` ends in a line end (LF or CR).
bool hasLineEnd(std::string_view line);

// The line end `line` has: "\r\n", "\n", "\r" or "".
std::string_view lineEndOf(std::string_view line);

std::string_view trim(std::string_view text);

} // namespace platform::profile
