// What a record run says about its inputs, where it stands among the
// records, and what one input that goes wrong leaves of the others.

#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string A = R"({"source":"a.att","fields":{"a":"1"}})"
                      "\n";
const std::string Missing = "varnolt-translate: cannot read missing.att: No such file or directory\n";
const std::string Plain = "varnolt-translate: plain.txt: not form data (no '='); its text is kept in the text column\n";

std::string Message(int position, const std::string &headers, const std::string &body)
{
    return "From x@example.com Thu Jun 13 10:00:00 2024\nMessage-ID: <" + std::to_string(position) + "@x>\n" + headers
           + "\n" + body + "\n\n";
}

void WriteInputs(const testsupport::TempDir &dir)
{
    dir.write("a.att", "a=1");
    dir.write("plain.txt", "no form");
    dir.write("inbox.mbox",
              Message(1, "", "a=1") + Message(2, "Content-Type: image/png\n", "xx") + Message(3, "", "b=2"));
}

struct OrderCase {
    const char *name;
    std::vector<std::string> args;
    std::string out; // standard output and standard error together
    int status;
};

void PrintTo(const OrderCase &c, std::ostream *out) { *out << c.name; }

class MessagesAmongRecords : public testing::TestWithParam<OrderCase> { };

// With standard error where standard output goes, as in a terminal or
// with 2>&1, a message comes after the records of the inputs before it,
// as it does with the translation.
TEST_P(MessagesAmongRecords, FollowTheRecordsBeforeThem)
{
    const OrderCase &c = GetParam();
    testsupport::TempDir dir;
    WriteInputs(dir);
    const testsupport::ToolRun run =
        testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, c.args, {}, testsupport::Output::WithErrors, dir.path());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
}

const OrderCase OrderCases[] = {
    {"JsonLines",
     {"--format=json", "a.att", "missing.att", "plain.txt", "a.att"},
     A + Missing + Plain + R"({"source":"plain.txt","fields":{},"text":"no form"})" + "\n" + A,
     1},
    {"FixedColumns",
     {"--format=csv", "--columns=a", "a.att", "missing.att", "plain.txt", "a.att"},
     "source,text,a\r\na.att,,1\r\n" + Missing + Plain + "plain.txt,no form,\r\na.att,,1\r\n",
     1},
    {"MailFolder",
     {"--mail", "--format=json", "inbox.mbox"},
     R"({"source":"inbox.mbox:1","mail":{"date":"","from":"","subject":"","message_id":"1@x"},"fields":{"a":"1"}})"
     "\n"
     "varnolt-translate: inbox.mbox: message 2 (<2@x>) has no form submission; skipped\n"
     R"({"source":"inbox.mbox:3","mail":{"date":"","from":"","subject":"","message_id":"3@x"},"fields":{"b":"2"}})"
     "\n",
     3},
};

INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, MessagesAmongRecords, testing::ValuesIn(OrderCases),
                         [](const testing::TestParamInfo<OrderCase> &info) { return info.param.name; });

// An input too large to hold, as an endless device is, fails alone: the
// records before and after it are all there. A limit on the address space
// makes memory run out soon.
TEST(VarnoltTranslateFormat, InputTooLargeToHoldFailsAlone)
{
#if defined(VARNOLT_SANITIZED) || defined(VARNOLT_SANITIZED_THREAD)
    GTEST_SKIP() << "the sanitizers' allocators do not start under a limit of the address space";
#endif
    testsupport::TempDir dir;
    WriteInputs(dir);
    const struct {
        const char *arguments;
        long records;
    } runs[] = {{"--format=json a.att /dev/zero a.att", 2},
                {"--mail --format=json inbox.mbox /dev/zero inbox.mbox", 4}};
    for (const auto &r : runs) {
        const testsupport::ToolRun run = testsupport::RunTool(
            "/bin/sh", {"-c", std::string("ulimit -v 300000; exec \"$0\" ") + r.arguments, VARNOLT_TRANSLATE_PROGRAM},
            {}, testsupport::Output::File, dir.path());
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), r.records) << r.arguments << "\n" << run.out;
        EXPECT_NE(run.err.find("varnolt-translate: cannot read /dev/zero: out of memory\n"), std::string::npos)
            << r.arguments << "\n"
            << run.err;
        EXPECT_EQ(run.status, 1) << r.arguments;
    }
}

} // namespace
