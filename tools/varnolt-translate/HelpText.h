/*
 * Holds the command-line contract as the user reads it, in two constants meant to be printed one
 * after the other: the short form of the call, then the explanation of options, table columns and
 * exit statuses. Nothing here is computed or checked, so a change to an option, a column or a
 * status elsewhere has to be carried into these texts by hand. The rule for several statuses works
 * by number: a run with one text over the capacity and one skipped mail message is to end in 2,
 * not 3.
 */
#pragma once
// What varnolt-translate says about itself.

#include <string_view>

// The brackets nest on purpose: --charset and --columns stand inside those of --format, as they
// mean something only together with it, while --no-limit and --mail stand on their own. That
// --columns applies to csv and tsv alone is left to HelpText. The second line is indented by seven
// blanks, the width of "Usage: ", to align with the program name. The text ends in a line feed, so
// it can be written as it is and HelpText begins on the next line.
inline constexpr std::string_view UsageLine =
    "Usage: varnolt-translate [--no-limit] [--mail] [--format=csv|tsv|json\n"
    "       [--charset=NAME] [--columns=NAME,...]] [--help] [--] [FILE...]\n";

// Follows UsageLine in --help.
inline constexpr std::string_view HelpText =
    "Makes URL-encoded form text readable: every name and value on a line of\n"
    "its own followed by a blank line, '+' as a blank, punctuation and line\n"
    "break escapes decoded.\n"
    "\n"
    "Each FILE is translated in turn, standard input when there is no FILE or\n"
    "FILE is -. The results go to standard output in order, byte for byte.\n"
    "A text whose translation would exceed the editor capacity (about 30,000\n"
    "bytes) gives no output; its message goes to standard error and the other\n"
    "files are still translated.\n"
    "\n"
    "  --no-limit      the same translation with no capacity: any size, read\n"
    "                  and written as a stream in a few megabytes\n"
    "  --format=FORMAT one record per submission instead of the translation,\n"
    "                  its fields read as browsers send them (every %XX in\n"
    "                  either case decoded, then UTF-8):\n"
    "                    json  JSON Lines: {\"source\": ..., \"fields\": {...}};\n"
    "                          a repeated name gives an array of its values\n"
    "                    csv   a header row, then a row per submission\n"
    "                    tsv   the same with tabs\n"
    "                  Table columns: source, the mail columns (date, from,\n"
    "                  subject, message_id) with --mail, text, then each field\n"
    "                  name in the order it first appears; a repeated name's\n"
    "                  values share a cell, one per line. A text with no '='\n"
    "                  is not form data: it goes whole into the text column\n"
    "                  (\"text\" in JSON) with a message on standard error.\n"
    "  --charset=NAME  read the decoded field bytes in the character set NAME\n"
    "                  (any name iconv knows, such as ISO-8859-1 or\n"
    "                  windows-1252) instead of UTF-8; output stays UTF-8\n"
    "  --columns=A,B   fix the field columns of csv and tsv; rows are then\n"
    "                  written as they come, other fields left out\n"
    "  --mail          each FILE is a mail message (.eml) or an mbox folder;\n"
    "                  the submission of a message is its first\n"
    "                  application/x-www-form-urlencoded part, else its first\n"
    "                  text/plain part, without the line breaks at its end;\n"
    "                  in records its source is FILE:N for its N-th message.\n"
    "                  A message with neither is reported and skipped. With\n"
    "                  --format, a part's declared character set is used when\n"
    "                  --charset is not given\n"
    "  --help          show this help and exit\n"
    "  --              end of options: every later argument is a FILE\n"
    "\n"
    "Exit status (when several apply, the lowest non-zero one):\n"
    "  0   every input was translated or recorded\n"
    "  1   a file could not be read, or standard output could not be written;\n"
    "      a write failure ends the run at once\n"
    "  2   a text exceeded the editor capacity\n"
    "  3   a mail message had no form submission and was skipped\n"
    "  64  unknown option, or options that do not go together\n";
