/*
 * Runs the built program as a child process and compares its exit status, standard output and
 * standard error with the exact bytes expected. Most behaviour is in one table of cases: each case
 * gets a new folder with the same set of inputs, runs once there and is checked on all three
 * results. Separate tests cover bytes that must pass through unchanged, the help, and output that
 * cannot be written.
 */
#include "tests/support/RunTool.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::Output;
using testsupport::ToolRun;

ToolRun Translate(const std::filesystem::path &folder, const std::vector<std::string> &args, std::string_view input,
                  Output output = Output::File)
{
    return testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, args, input, output, folder);
}

// The "=" gives the first blank line; the second comes at the end, because the text has a
// delimiter and its last field is not empty. A text that ends in "=", like fits.att, gets only
// one.
const std::string A = "a\r\n\r\n1\r\n\r\n"; // a.att translated
const std::string C = "c\r\n\r\n!\r\n\r\n"; // c.att translated
// Without a delimiter no line ends are added, so the output is just the text with "+" turned into
// a space.
const std::string Stdin = "s+t";
const std::string StdinTranslated = "s t";

// Both lines carry the input's name, which is "standard input" when no file is named or the name
// is "-".
std::string CapacityLines(const std::string &name)
{
    return "varnolt-translate: " + name
           + ": Translated text will exceed editor capacity.\n"
             "varnolt-translate: "
           + name + ": Total size of translated text should be about 30,000 bytes or less.\n";
}

// --no-limit and --format do not go together, so they are on lines of their own.
const std::string UsageLine = "Usage: varnolt-translate [--no-limit] [--mail] [--] [FILE...]\n"
                              "       varnolt-translate --format=csv|tsv|json [--charset=NAME]\n"
                              "                         [--columns=NAME,...] [--mail] [--] [FILE...]\n"
                              "       varnolt-translate --help\n";

const std::string Missing = "varnolt-translate: cannot read missing.att: No such file or directory\n";

// The inputs every case can name.
void WriteInputs(const testsupport::TempDir &dir)
{
    dir.write("a.att", "a=1");
    dir.write("c.att", "c=%21");
    dir.write("empty.att", "");
    // Starts with a dash, so it can be named as a file only after "--".
    dir.write("-x", "x=y");
    // Over by the delimiter reserve only, so the translation itself refuses it.
    dir.write("big.att", std::string(29992, 'x') + "=");
    // One x fewer than big.att, and accepted: 29,992 bytes go in and 29,995 come out, as "="
    // becomes four bytes. The two files hold the limit from both sides, so change them together.
    dir.write("fits.att", std::string(29991, 'x') + "=");
    // Far over, more than the tool keeps in memory.
    dir.write("huge.att", std::string(200000, '&'));
    std::filesystem::create_directory(dir / "dir");
}

struct CliCase {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int status;
    std::string err;
};

// Keeps a failure report to the case's name; some cases hold 100,000 bytes of input.
void PrintTo(const CliCase &c, std::ostream *out) { *out << c.name; }

class VarnoltTranslateCli : public testing::TestWithParam<CliCase> { };

TEST_P(VarnoltTranslateCli, Runs)
{
    const CliCase &c = GetParam();
    testsupport::TempDir dir;
    WriteInputs(dir);
    const ToolRun run = Translate(dir.path(), c.args, c.input);
    // Stops here if a signal ended the child, as the exit status would then mean nothing.
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// An input that fails does not stop those after it: the status tells of the failure while the
// other translations are still printed. Status 1 is a read failure, 2 an input over the capacity,
// 64 a wrong command line. With big.att, missing.att and big.att the result is 1, so the status is
// neither the last failure's nor the highest. An unknown option gives 64 with nothing printed,
// even for the a.att before it, so the arguments have to be checked before any input is
// translated.
const CliCase CliCases[] = {
    {"OneFile", {"a.att"}, "", A, 0, ""},
    {"FilesInOrder", {"c.att", "a.att", "c.att"}, "", C + A + C, 0, ""},
    {"NoArgumentReadsStandardInput", {}, Stdin, StdinTranslated, 0, ""},
    {"DashReadsStandardInputInItsPlace", {"a.att", "-", "c.att"}, Stdin, A + StdinTranslated + C, 0, ""},
    {"EmptyFileGivesNothing", {"empty.att", "a.att"}, "", A, 0, ""},
    {"MissingFileInTheMiddle", {"a.att", "missing.att", "c.att"}, "", A + C, 1, Missing},
    // An empty name names no file; standard input is only '-' or no name at all.
    {"EmptyNameInTheMiddle",
     {"a.att", "", "c.att"},
     Stdin,
     A + C,
     1,
     "varnolt-translate: cannot read '': No such file or directory\n"},
    {"EmptyNameAmongRecords",
     {"--format=json", "a.att", "", "c.att"},
     Stdin,
     "{\"source\":\"a.att\",\"fields\":{\"a\":\"1\"}}\n{\"source\":\"c.att\",\"fields\":{\"c\":\"!\"}}\n",
     1,
     "varnolt-translate: cannot read '': No such file or directory\n"},
    {"DirectoryInTheMiddle",
     {"a.att", "dir", "c.att"},
     "",
     A + C,
     1,
     "varnolt-translate: cannot read dir: Is a directory\n"},
    {"ExactlyAtCapacity", {"fits.att"}, "", std::string(29991, 'x') + "\r\n\r\n", 0, ""},
    {"OverCapacityInTheMiddle", {"a.att", "big.att", "c.att"}, "", A + C, 2, CapacityLines("big.att")},
    {"FarOverCapacity", {"huge.att", "a.att"}, "", A, 2, CapacityLines("huge.att")},
    {"StandardInputOverCapacity", {}, std::string(30000, 'x'), "", 2, CapacityLines("standard input")},
    {"EndlessInputOverCapacity", {"/dev/zero", "a.att"}, "", A, 2, CapacityLines("/dev/zero")},
    // Standard input given up at the capacity reads as ended, as when it was read whole.
    {"StandardInputTwiceOverCapacity",
     {"-", "-", "a.att"},
     std::string(100000, 'x'),
     A,
     2,
     CapacityLines("standard input")},
    {"ReadFailureWinsOverCapacity",
     {"big.att", "missing.att", "big.att"},
     "",
     "",
     1,
     CapacityLines("big.att") + Missing + CapacityLines("big.att")},
    {"DoubleDashEndsOptions",
     {"--", "-x", "--help"},
     "",
     "x\r\n\r\ny\r\n\r\n",
     1,
     "varnolt-translate: cannot read --help: No such file or directory\n"},
    {"UnknownOptionRunsNothing",
     {"a.att", "--bogus", "c.att"},
     "",
     "",
     64,
     "varnolt-translate: unknown option '--bogus'\n" + UsageLine},
};

INSTANTIATE_TEST_SUITE_P(VarnoltTranslate, VarnoltTranslateCli, testing::ValuesIn(CliCases),
                         [](const testing::TestParamInfo<CliCase> &info) { return info.param.name; });

TEST(VarnoltTranslate, UnnamedBytesPassThroughUnchanged)
{
    std::string bytes;
    // The counter is an int because a char could not count to 256 and the loop would not end.
    // Leaving out the four characters gives 252 bytes, among them NUL, CR and LF; with no
    // delimiter in them, no line ends are added.
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        if (c != '+' && c != '&' && c != '=' && c != '%')
            bytes += c;
    }
    testsupport::TempDir dir;
    dir.write("bytes.dat", bytes);
    const ToolRun run = Translate(dir.path(), {"bytes.dat"}, "");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, bytes);
}

TEST(VarnoltTranslate, HelpGoesToStandardOutput)
{
    testsupport::TempDir dir;
    // No a.att is written here, and still the status is 0 and standard error is empty: the help
    // has to win before any input is opened, even when it is asked for after a file name.
    const ToolRun run = Translate(dir.path(), {"a.att", "--help"}, "");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(UsageLine, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    for (const char *told : {"--no-limit", "--format=", "--charset=", "--columns=", "--mail", "\n  3   "})
        EXPECT_NE(run.out.find(told), std::string::npos) << told;
}

TEST(VarnoltTranslate, FailedWriteIsNotSuccess)
{
    testsupport::TempDir dir;
    dir.write("a.att", "a=1");
    // Translations and the help alike.
    const std::vector<std::string> runs[] = {{"--", "a.att", "a.att"}, {"--no-limit", "a.att", "a.att"}, {"--help"}};
    for (const std::vector<std::string> &args : runs) {
        const std::string &option = args[0];
        for (Output output : {Output::Full, Output::ClosedPipe}) {
            // Only the full device is left out where it does not exist; the closed pipe is still
            // tried.
            if (output == Output::Full && !std::filesystem::exists("/dev/full"))
                continue;
            const ToolRun run = Translate(dir.path(), args, "", output);
            // Writing to a pipe without a reader raises SIGPIPE, which by default ends the
            // process. The tool has to outlive it to report the broken pipe itself.
            ASSERT_TRUE(run.exited) << "ended by a signal";
            EXPECT_EQ(run.status, 1) << option;
            // The match is exact, so although two files are given the failed write is reported
            // once.
            EXPECT_EQ(run.err, "varnolt-translate: cannot write standard output: "
                                   + std::string(output == Output::Full ? "No space left on device" : "Broken pipe")
                                   + "\n")
                << option;
        }
    }
}

} // namespace
