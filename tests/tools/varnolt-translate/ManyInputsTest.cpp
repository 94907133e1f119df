// Many record inputs are read and parsed several at a time; what a run of
// all of them gives must be what each gives alone, in the order of the
// inputs: records, messages and exit status.

#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "tests/tools/varnolt-translate/ReadBack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ToolRun;

constexpr const char *StdinText = "from=standard+input&f1=%22quoted%22";

ToolRun Tool(const testsupport::TempDir &dir, const std::vector<std::string> &args)
{
    return testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, args, StdinText, testsupport::Output::File, dir.path());
}

// More inputs than are ever in flight at once, of every kind a run meets:
// forms whose fields come in different orders, repeat and need quoting,
// text that is not form data, names that are not there or are folders,
// an empty file, a device, standard input, bytes that are not UTF-8.
std::vector<std::string> WriteInputs(const testsupport::TempDir &dir)
{
    std::vector<std::string> names;
    for (int i = 0; i < 160; ++i) {
        const std::string n = std::to_string(i);
        std::string name = "in" + n + ".att";
        switch (i % 10) {
        case 6:
            dir.write(name, "plain text " + n + ", no form\r\n");
            break;
        case 7:
            name = "missing" + n + ".att";
            break;
        case 8:
            name = "folder" + n;
            std::filesystem::create_directory(dir / name);
            break;
        case 9:
            dir.write(name, "f2=Ren%E9e+" + n + "&f1=%C3%A9%FF&box=" + std::string(i % 3, 'x'));
            break;
        default:
            dir.write(name, "f" + std::to_string(i % 7) + "=v" + n + "+%22q%22%2C%0D%0A&box=a&box=b%09c&g"
                                + std::to_string(i % 13) + "=" + std::string(std::size_t(i) * 7, 'z') + "&&f1=" + n);
        }
        names.push_back(name);
        if (i == 40)
            names.push_back("-");
        if (i == 90) {
            names.push_back("/dev/null");
            dir.write("empty.att", "");
            names.push_back("empty.att");
        }
    }
    return names;
}

// The status of a run of them all: the lowest non-zero one of any.
int Combined(int status, int now) { return status == 0 || (now != 0 && now < status) ? now : status; }

std::string WithoutFirstLine(const std::string &text) { return text.substr(text.find("\r\n") + 2); }

struct ManyCase {
    const char *name;
    std::vector<std::string> args;
};

void PrintTo(const ManyCase &c, std::ostream *out) { *out << c.name; }

class ManyInputs : public testing::TestWithParam<ManyCase> { };

TEST_P(ManyInputs, GiveWhatEachGivesAloneInTheirOrder)
{
    const testsupport::TempDir dir;
    const std::vector<std::string> inputs = WriteInputs(dir);
    std::vector<std::string> args = GetParam().args;
    const bool table = args[0] != "--format=json";
    // A table's columns come from all inputs; alone, each is given them.
    std::vector<std::string> columns;
    if (table
        && std::none_of(args.begin(), args.end(), [](const std::string &a) { return a.starts_with("--columns="); })) {
        for (const std::string &input : inputs) {
            const ToolRun alone = Tool(dir, {"--format=json", input});
            for (const nlohmann::ordered_json &record : readback::JsonLines(alone.out))
                for (const auto &field : record["fields"].items())
                    if (std::find(columns.begin(), columns.end(), field.key()) == columns.end())
                        columns.push_back(field.key());
        }
    }

    std::string out, err;
    int status = 0;
    std::vector<std::string> aloneArgs = args;
    if (!columns.empty()) {
        std::string list;
        for (const std::string &column : columns)
            list += (list.empty() ? "" : ",") + column;
        aloneArgs.push_back("--columns=" + list);
    }
    for (const std::string &input : inputs) {
        std::vector<std::string> one = aloneArgs;
        one.push_back(input);
        const ToolRun alone = Tool(dir, one);
        ASSERT_TRUE(alone.exited);
        if (table && out.empty())
            out = alone.out.substr(0, alone.out.find("\r\n") + 2); // the header
        out += table ? WithoutFirstLine(alone.out) : alone.out;
        err += alone.err;
        status = Combined(status, alone.status);
    }
    ASSERT_EQ(status, 1) << "some inputs cannot be read";

    args.insert(args.end(), inputs.begin(), inputs.end());
    const ToolRun all = Tool(dir, args);
    ASSERT_TRUE(all.exited);
    EXPECT_EQ(all.status, status);
    EXPECT_EQ(all.err, err);
    EXPECT_EQ(all.out, out);
}

const ManyCase ManyCases[] = {
    {"Json", {"--format=json"}},
    {"JsonInAnOlderCharset", {"--format=json", "--charset=windows-1252"}},
    {"CsvHeldToTheEnd", {"--format=csv"}},
    {"TsvHeldToTheEnd", {"--format=tsv"}},
    {"CsvOfFixedColumns", {"--format=csv", "--columns=box,f1,none,g3"}},
};

INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, ManyInputs, testing::ValuesIn(ManyCases),
                         [](const testing::TestParamInfo<ManyCase> &info) { return info.param.name; });

} // namespace
