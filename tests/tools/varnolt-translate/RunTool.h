#pragma once
// Runs the built varnolt-translate as a child process.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class Output { File, Full, ClosedPipe };

struct ToolRun {
    bool exited = false; // false when a signal ended the child
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool in `folder` with `args`, `input` as its standard input, and
// standard output going to a file that is read back, to /dev/full, or to a
// pipe whose reading end is already closed.
ToolRun RunTool(const std::filesystem::path &folder, const std::vector<std::string> &args,
                std::string_view input, Output output = Output::File);
