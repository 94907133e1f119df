#pragma once
// The command line of varnolt-translate.

#include "tools/varnolt-translate/RecordWriter.h"

#include <optional>
#include <string>
#include <vector>

struct Input {
    std::string name; // as the user should read it in messages
    std::string path; // unused for standard input
    bool standardInput = false;
};

enum class Limit {
    Editor,
    None
};
enum class InputKind {
    Text,
    Mail
};

struct Options {
    Limit limit = Limit::Editor;
    InputKind kind = InputKind::Text;
    std::optional<RecordFormat> format;
    std::optional<std::string> charset;
    std::optional<std::vector<std::string>> columns;
    std::vector<Input> inputs; // never empty: standard input when none is named
};

struct ParsedCommandLine {
    enum {
        Run,
        Help,
        Wrong
    } action = Run;
    Options options;
    std::string problem; // for Wrong
};

ParsedCommandLine ParseCommandLine(int argc, char **argv);
