/*
 * Feeds form data to the translating program, through standard input or from files, and compares
 * the records it gives back as JSON or as tables. Most results are parsed first, by JsonLines or
 * CsvRows, so that values count and not their spelling; the quoting test compares the raw text
 * instead. For JSON, the expected record is written as name and value pairs, which Fields folds
 * into an object. That object keeps its insertion order, so fields in a different order make the
 * comparison fail.
 */
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "tests/tools/varnolt-translate/ReadBack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// For input that needs no folder. Tests with input files call RunTool themselves and run inside
// their TempDir, so that the source of a record is a bare name such as one.att.
testsupport::ToolRun Tool(const std::vector<std::string> &args, std::string_view input = {})
{
    return testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, args, input);
}

using readback::CsvRows;
using readback::JsonLines;

// The object the tool gives for the name and value pairs: a repeated name
// an array of its values, in order.
Json Fields(const Pairs &pairs)
{
    // An explicit object, so that no pairs at all give {} and not null.
    Json fields = Json::object();
    for (const auto &[name, value] : pairs) {
        if (!fields.contains(name))
            fields[name] = value;
        else if (fields[name].is_array())
            fields[name].push_back(value);
        else
            fields[name] = Json::array({fields[name], value});
    }
    return fields;
}

std::string Repeat(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One input and the decoded pairs expected from it, in order and without the z field that the test
// adds to both.
struct FormCase {
    const char *name;
    std::string input;
    Pairs pairs;
};

// GoogleTest finds this by its name and prints the case's name in failures, in place of the raw
// bytes of the struct.
void PrintTo(const FormCase &c, std::ostream *out) { *out << c.name; }

class WhatwgFormParsing : public testing::TestWithParam<FormCase> { };

// "&z=1" after each input makes it form data without touching its own
// sequences, so that inputs with no '=' test the parser too.
TEST_P(WhatwgFormParsing, FieldsAsTheUrlStandardReadsThem)
{
    const FormCase &c = GetParam();
    const testsupport::ToolRun run = Tool({"--format=json"}, c.input + "&z=1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    // The added field comes last in the input, so its pair goes last too: "a&a" is sent as
    // "a&a&z=1" and must give {"a":["",""],"z":"1"}.
    Pairs pairs = c.pairs;
    pairs.emplace_back("z", "1");
    EXPECT_EQ(lines[0]["fields"], Fields(pairs)) << lines[0].dump();
    EXPECT_EQ(run.err, "");
}

// \xEF\xBF\xBD is U+FFFD, the replacement character. A cut but valid beginning such as %E2%82
// gives one of them, while %ED%A0%80 gives three, since A0 cannot follow ED and each byte then
// fails alone. A percent sign without two hex digits stays as it is: in "%2%2af%2a" the first "%2"
// is kept and both "%2a" become '*', giving "%2*f*". The 'e' after \xA9 is written \x65 because a
// plain e would be read as another digit of the escape.
const FormCase FormCases[] = {
    {"Empty", "", {}},
    {"NameOnly", "test", {{"test", ""}}},
    {"ByteOrderMarkKept", "\xEF\xBB\xBFtest=\xEF\xBB\xBF", {{"\xEF\xBB\xBFtest", "\xEF\xBB\xBF"}}},
    {"EscapedByteOrderMarkKept", "%EF%BB%BFtest=%EF%BB%BF", {{"\xEF\xBB\xBFtest", "\xEF\xBB\xBF"}}},
    {"NonCharacterKept", "%EF%BF%BF=%EF%BF%BF", {{"\xEF\xBF\xBF", "\xEF\xBF\xBF"}}},
    {"InvalidBytesReplaced", "%FE%FF", {{"\xEF\xBF\xBD\xEF\xBF\xBD", ""}}},
    {"InvalidBytesReversed", "%FF%FE", {{"\xEF\xBF\xBD\xEF\xBF\xBD", ""}}},
    {"UnescapedUtf8", "\xE2\x80\xA0&\xE2\x80\xA0=x", {{"\xE2\x80\xA0", ""}, {"\xE2\x80\xA0", "x"}}},
    {"TruncatedSequence", "%C2", {{"\xEF\xBF\xBD", ""}}},
    {"TruncatedSequenceThenAscii", "%C2x", {{"\xEF\xBF\xBDx", ""}}},
    {"CharsetFieldIsJustAField",
     "_charset_=windows-1252&test=%C2x",
     {{"_charset_", "windows-1252"}, {"test", "\xEF\xBF\xBDx"}}},
    {"OneLetter", "a", {{"a", ""}}},
    {"NameAndValue", "a=b", {{"a", "b"}}},
    {"EmptyValue", "a=", {{"a", ""}}},
    {"EmptyName", "=b", {{"", "b"}}},
    {"OnlyAmpersand", "&", {}},
    {"LeadingAmpersand", "&a", {{"a", ""}}},
    {"TrailingAmpersand", "a&", {{"a", ""}}},
    {"SameNameTwice", "a&a", {{"a", ""}, {"a", ""}}},
    {"ThreeNames", "a&b&c", {{"a", ""}, {"b", ""}, {"c", ""}}},
    {"TwoPairs", "a=b&c=d", {{"a", "b"}, {"c", "d"}}},
    {"EmptySequencesSkipped", "&&&a=b&&&&c=d&", {{"a", "b"}, {"c", "d"}}},
    {"CheckBoxes", "a=a&a=b&a=c", {{"a", "a"}, {"a", "b"}, {"a", "c"}}},
    {"FirstEqualsCuts", "a==a", {{"a", "=a"}}},
    {"PlusIsBlank", "a=a+b+c+d", {{"a", "a b c d"}}},
    {"LonePercent", "%=a", {{"%", "a"}}},
    {"PercentOneHexDigit", "%a=a", {{"%a", "a"}}},
    {"PercentNotHex", "%a_=a", {{"%a_", "a"}}},
    {"EscapedLetter", "%61=a", {{"a", "a"}}},
    {"HexOfEitherCase", "%61+%4d%4D=", {{"a MM", ""}}},
    {"PercentAtEnd", "id=0&value=%", {{"id", "0"}, {"value", "%"}}},
    {"HalfEscapeThenEscape", "b=%2sf%2a", {{"b", "%2sf*"}}},
    {"EscapeAfterHalfEscape", "b=%2%2af%2a", {{"b", "%2*f*"}}},
    {"PercentBeforeEscape", "b=%%2a", {{"b", "%*"}}},
    {"EscapedPlusStaysPlus", "a=%2B+%2b", {{"a", "+ +"}}},
    {"EscapedDelimitersStayInside", "a%26b=c%3Dd%26e", {{"a&b", "c=d&e"}}},
    {"UtfEightName", "Ren%C3%A9e=%E2%82%AC", {{"Ren\xC3\xA9\x65", "\xE2\x82\xAC"}}},
    {"LineBreaksKept", "c=one%0D%0Atwo%0a", {{"c", "one\r\ntwo\n"}}},
    {"NulDecoded", "a=%00", {{"a", std::string(1, '\0')}}},
    // Long enough for the loops over whole blocks, escapes across their ends.
    {"LongValue", "a=" + Repeat("%41+%2x%%62%C3%A9", 20), {{"a", Repeat("A %2x%b\xC3\xA9", 20)}}},
    {"LongInvalidUtf8",
     "a=" + Repeat("x%FFy%C3%A9%E2%82", 12),
     {{"a", Repeat("x\xEF\xBF\xBDy\xC3\xA9\xEF\xBF\xBD", 12)}}},
    {"SurrogateReplaced", "a=%ED%A0%80", {{"a", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, WhatwgFormParsing, testing::ValuesIn(FormCases),
                         [](const testing::TestParamInfo<FormCase> &info) { return info.param.name; });

// UTF-8 is checked sixty-four bytes at a time: whole, cut and stray
// sequences at every offset of those blocks and across their ends.
TEST(VarnoltTranslateFormat, Utf8CheckedAtEveryBlockOffset)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // Each escaped sequence with the text it must decode to. In "%C3%C3%A9" the second C3 does not
    // continue the first, which is replaced alone, and the second begins a whole character of its
    // own.
    const std::pair<std::string, std::string> sequences[] = {
        {"%C3%A9", "\xC3\xA9"},        {"%C3", replacement},
        {"%A9", replacement},          {"%C3%C3%A9", replacement + "\xC3\xA9"},
        {"%E2%82%AC", "\xE2\x82\xAC"}, {"%C3%A9%C3%A9", "\xC3\xA9\xC3\xA9"},
    };
    std::string input;
    Pairs pairs;
    for (std::size_t s = 0; s < std::size(sequences); ++s) {
        // Offsets 0 to 71 go through a full block of 64 and eight bytes into the next, counted
        // from the start of the value.
        for (std::size_t offset = 0; offset < 72; ++offset) {
            const std::string name = "s" + std::to_string(s) + "o" + std::to_string(offset);
            // The sequence stands at the very end of the value, shortly before it, or with more
            // than a whole block after it.
            for (const std::string &after : {std::string(), std::string(20, 'y'), std::string(70, 'y')}) {
                // The key differs for each combination, or Fields would fold the values into
                // arrays. With s = 1, offset = 5 and 20 bytes after, it is s1o5a20, and its value
                // is five x, the sequence and twenty y.
                const std::string key = name + "a" + std::to_string(after.size());
                input += key + "=" + std::string(offset, 'x') + sequences[s].first + after + "&";
                pairs.emplace_back(key, std::string(offset, 'x') + sequences[s].second + after);
            }
        }
    }
    // All 6 * 72 * 3 = 1296 fields go through one run, as a process for each would be slow.
    const testsupport::ToolRun run = Tool({"--format=json"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["fields"], Fields(pairs));
}

// Older forms: the decoded bytes in the named character set.
TEST(VarnoltTranslateFormat, CharsetReadsOlderForms)
{
    // The byte 80 tells the two single-byte sets apart: ISO-8859-1 has the control character
    // U+0080 there, windows-1252 the euro sign. Naming UTF-8 must still replace invalid bytes.
    const struct {
        const char *charset;
        std::string input;
        std::string value;
    } cases[] = {
        {"ISO-8859-1", "a=Ren%E9e+%80", "Ren\xC3\xA9\x65 \xC2\x80"},
        {"windows-1252", "a=Ren%E9e+%80", "Ren\xC3\xA9\x65 \xE2\x82\xAC"},
        {"windows-1252", "a=%81", "\xEF\xBF\xBD"}, // no character there
        {"UTF-8", "a=%C3%A9%FF", "\xC3\xA9\xEF\xBF\xBD"},
    };
    for (const auto &c : cases) {
        const testsupport::ToolRun run = Tool({"--format=json", std::string("--charset=") + c.charset}, c.input);
        ASSERT_EQ(run.status, 0) << c.charset << run.err;
        EXPECT_EQ(JsonLines(run.out).at(0)["fields"]["a"], c.value) << c.charset;
    }
    const testsupport::ToolRun unknown = Tool({"--format=csv", "--charset=no-such-charset"}, "a=1");
    EXPECT_EQ(unknown.status, 64);
    EXPECT_EQ(unknown.out, "");
    // rfind with position 0 can match only at the start, so this asks that the error text begins
    // with the message and leaves open what follows it.
    EXPECT_EQ(unknown.err.rfind("varnolt-translate: unknown character set 'no-such-charset'\n", 0), 0u) << unknown.err;
}

// Cells that need quoting, repeated names, columns in order of first
// appearance over the run, a text that is not form data: read back by
// Python's csv module in both dialects.
TEST(VarnoltTranslateFormat, TablesReadBackByACsvReader)
{
    // The column extra first appears in the last file, yet the rows before it have an empty cell
    // for it, so the program can write the header only after reading all the inputs. The two
    // values of box share one cell, joined by a line feed.
    testsupport::TempDir dir;
    dir.write("one.att", "name=Smith%2C+John&comment=said+%22hi%22%0D%0Athen+left&box=a&box=b");
    dir.write("two.att", "extra=%09tab&name=Ren%C3%A9e");
    dir.write("plain.txt", "Just a letter, no form.\r\n");
    // The dialect has to match the format, as excel splits cells at commas and excel-tab at tabs;
    // the rows read back are the same for both.
    for (const auto &[format, dialect] : {std::pair{"csv", "excel"}, std::pair{"tsv", "excel-tab"}}) {
        const testsupport::ToolRun run = testsupport::RunTool(
            VARNOLT_TRANSLATE_PROGRAM, {std::string("--format=") + format, "one.att", "plain.txt", "two.att"}, {},
            testsupport::Output::File, dir.path());
        EXPECT_EQ(run.status, 0) << format;
        EXPECT_EQ(run.err,
                  "varnolt-translate: plain.txt: not form data (no '='); its text is kept in the text column\n");
        const std::vector<std::vector<std::string>> expected = {
            {"source", "text", "name", "comment", "box", "extra"},
            {"one.att", "", "Smith, John", "said \"hi\"\r\nthen left", "a\nb", ""},
            {"plain.txt", "Just a letter, no form.\r\n", "", "", "", ""},
            {"two.att", "", "Ren\xC3\xA9\x65", "", "", "\ttab"},
        };
        EXPECT_EQ(CsvRows(run.out, dialect), expected) << format << "\n" << run.out;
    }
}

// Only cells that hold the separator, a quote or a line break are quoted.
TEST(VarnoltTranslateFormat, QuotesOnlyWhereNeeded)
{
    // The value of c is a single quote character. In the table it is doubled and then enclosed,
    // which makes four in a row. The blank in "x y" needs no quotes.
    const testsupport::ToolRun csv = Tool({"--format=csv"}, "a=x+y&b=1%2C2&c=%22");
    EXPECT_EQ(csv.out, "source,text,a,b,c\r\nstandard input,,x y,\"1,2\",\"\"\"\"\r\n");
    // With tabs as separator the two cells change places: "1,2" stays bare and the tab is quoted.
    const testsupport::ToolRun tsv = Tool({"--format=tsv"}, "a=x+y&b=1%2C2&c=%09");
    EXPECT_EQ(tsv.out, "source\ttext\ta\tb\tc\r\nstandard input\t\tx y\t1,2\t\"\t\"\r\n");
}

// Fixed columns: in the order given, other fields left out, each row
// written before the next input is read.
TEST(VarnoltTranslateFormat, FixedColumns)
{
    testsupport::TempDir dir;
    // The fields are in another order than the columns, a comes twice around one that is not asked
    // for, and the second file has none of the columns. It still gets its row, and the column
    // missing is kept though no input fills it.
    dir.write("one.att", "b=2&a=1&skip=x&a=3");
    dir.write("two.att", "c=3");
    const testsupport::ToolRun run =
        testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, {"--format=csv", "--columns=a,b,missing", "one.att", "two.att"},
                             {}, testsupport::Output::File, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(CsvRows(run.out, "excel"), (std::vector<std::vector<std::string>>{
                                             {"source", "text", "a", "b", "missing"},
                                             {"one.att", "", "1\n3", "2", ""},
                                             {"two.att", "", "", "", ""},
                                         }));
}

// JSON Lines: valid UTF-8 and escaping whatever the bytes, a record per
// input, the text of what is not form data.
TEST(VarnoltTranslateFormat, JsonLinesParseBack)
{
    testsupport::TempDir dir;
    // The value of q decodes to a quote, a backslash, a slash, a line feed, NUL, 1F and 7F. In
    // bad, C3 is not continued by 28, so it is replaced and the '(' is kept. The four bytes of r
    // are one character beyond U+FFFF.
    dir.write("one.att", "q=%22%5C%2F%0A%00%1F%7F&bad=%C3%28&r=%F0%9F%98%80");
    dir.write("plain.txt", "no \"form\" \xFF here");
    dir.write("empty.att", "");
    const testsupport::ToolRun run =
        testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, {"--format=json", "one.att", "plain.txt", "empty.att"}, {},
                             testsupport::Output::File, dir.path());
    EXPECT_EQ(run.status, 0);
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"source":"one.att","fields":{"q":"\"\\/\n\u0000\u001f\u007f",)"
                                    R"("bad":"\ufffd(","r":"\ud83d\ude00"}})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"source":"plain.txt","fields":{},"text":"no \"form\" \ufffd here"})"));
    // An empty file is not form data either: it gets a record with an empty text, and a message of
    // its own.
    EXPECT_EQ(lines[2], Json::parse(R"({"source":"empty.att","fields":{},"text":""})"));
    EXPECT_NE(run.err.find("plain.txt: not form data"), std::string::npos);
    EXPECT_NE(run.err.find("empty.att: not form data"), std::string::npos);
}

TEST(VarnoltTranslateFormat, OptionsThatDoNotGoTogether)
{
    // The input is good form data, so the empty output shows that the options are refused before
    // anything is translated. Columns are refused without a format and with JSON, while the test
    // of fixed columns has them accepted with CSV.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{{"--format=xml"},
                                                                                      {"--charset=latin1"},
                                                                                      {"--columns=a"},
                                                                                      {"--format=json", "--columns=a"},
                                                                                      {"--format=csv", "--no-limit"}}) {
        const testsupport::ToolRun run = Tool(args, "a=1");
        EXPECT_EQ(run.status, 64) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: varnolt-translate"), std::string::npos);
    }
}

} // namespace

namespace {

// Held rows and streamed records alike: one message, status 1.
TEST(VarnoltTranslateFormat, FailedWriteIsNotSuccess)
{
    testsupport::TempDir dir;
    // Records of several megabytes, so that they are written before the end too.
    const std::string big = "a=" + std::string(3 << 20, 'x');
    dir.write("big.att", big);
    for (const char *format : {"--format=csv", "--format=json"}) {
        // The two outputs fail in different ways: /dev/full reports that no space is left, the
        // pipe that nobody reads it.
        for (testsupport::Output output : {testsupport::Output::Full, testsupport::Output::ClosedPipe}) {
            const testsupport::ToolRun run =
                testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, {format, "big.att", "big.att"}, {}, output, dir.path());
            // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process
            // before it can report anything; the program has to outlive it and exit with a status.
            ASSERT_TRUE(run.exited) << "ended by a signal";
            EXPECT_EQ(run.status, 1) << format;
            // The reason after the colon differs between the two outputs, so just the beginning is
            // compared.
            EXPECT_EQ(run.err.rfind("varnolt-translate: cannot write standard output: ", 0), 0u) << run.err;
            // The first line break must be the last character, which allows exactly one line. For
            // an empty text both sides would be npos and agree; the check before this one rules
            // that out.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one message: " << run.err;
        }
    }
}

} // namespace
