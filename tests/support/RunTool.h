#pragma once
// Runs one of the built command-line programs as a child process.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class Output {
    File,
    Full,
    ClosedPipe,
    WithErrors // standard error into the same file, as with 2>&1: `out` holds both
};

struct ToolRun {
    bool exited = false; // false when a signal ended the child
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `folder` (the current one when empty), with
// `input` as its standard input and standard output going to a file that
// is read back, to /dev/full, to a pipe whose reading end is already
// closed, or to the file that standard error goes to.
ToolRun RunTool(const std::string &program, const std::vector<std::string> &args, std::string_view input = {},
                Output output = Output::File, const std::filesystem::path &folder = {});

} // namespace testsupport
