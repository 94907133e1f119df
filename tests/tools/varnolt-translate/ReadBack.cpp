/*
 * Parses what the tool printed, so that tests can compare values instead of quoting: JSON line by
 * line in this process, tables through a Python child that hands its rows back as JSON.
 */
#include "tests/tools/varnolt-translate/ReadBack.h"

#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

namespace readback {

std::vector<nlohmann::ordered_json> JsonLines(const std::string &out)
{
    std::vector<nlohmann::ordered_json> lines;
    std::size_t from = 0;
    // `from` ends just past the last line end. For "{}\n{}" it stops at 3 while the size is 5, so
    // the check below fails.
    for (std::size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(nlohmann::ordered_json::parse(out.substr(from, end - from)));
    EXPECT_EQ(from, out.size()) << "last line unended";
    return lines;
}

std::vector<std::vector<std::string>> CsvRows(const std::string &out, const char *dialect)
{
    // An empty `newline` keeps line ends inside quoted fields unchanged. The dialect is pasted in
    // unescaped.
    const std::string script = "import csv, io, json, sys\n"
                               "text = sys.stdin.buffer.read().decode('utf-8')\n"
                               "rows = list(csv.reader(io.StringIO(text, newline=''), dialect='"
                               + std::string(dialect)
                               + "'))\n"
                                 "sys.stdout.write(json.dumps(rows))\n";
    const testsupport::ToolRun python = testsupport::RunTool(DEBIAN_PYTHON, {"-c", script}, out);
    EXPECT_EQ(python.status, 0) << python.err;
    return nlohmann::json::parse(python.out).get<std::vector<std::vector<std::string>>>();
}

} // namespace readback
