// varnolt-translate: the editor's form-data translation for files and pipes.

#include "tools/varnolt-translate/NoticeLines.h"
#include "tools/varnolt-translate/ReadInput.h"
#include "platform/WriteAll.h"
#include "translate/CapacityNotices.h"
#include "translate/EditorCapacity.h"
#include "translate/TranslateMailtoText.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view Program = "varnolt-translate";

enum Status { Success = 0, Failure = 1, TooMuchText = 2, Usage = 64 };

constexpr std::string_view UsageLine = "Usage: varnolt-translate [--help] [--] [FILE...]\n";

constexpr std::string_view HelpText =
    "Usage: varnolt-translate [--help] [--] [FILE...]\n"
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
    "  --help  show this help and exit\n"
    "  --      end of options: every later argument is a FILE\n"
    "\n"
    "Exit status:\n"
    "  0   every text was translated\n"
    "  1   a file could not be read, or standard output could not be written;\n"
    "      this wins over 2, and a write failure ends the run at once\n"
    "  2   a text exceeded the editor capacity\n"
    "  64  unknown option\n";

void Complain(std::string_view message)
{
    std::string line(Program);
    line.append(": ").append(message).append("\n");
    std::fputs(line.c_str(), stderr);
}

struct Input {
    std::string name; // as the user should read it in messages
    std::string path; // empty for standard input
};

// Translates one input to standard output. Returns false only when standard
// output failed, after which nothing more can be delivered.
bool TranslateOne(const Input &input, Status &status)
{
    int fd = STDIN_FILENO;
    if (!input.path.empty()) {
        fd = open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Complain("cannot read " + input.name + ": " + std::strerror(errno));
            status = Failure;
            return true;
        }
    }
    // A text longer than the capacity cannot pass, so what lies beyond it
    // need not be kept.
    const InputText text = ReadInput(fd, translate::EditorCapacity);
    if (fd != STDIN_FILENO)
        close(fd);
    if (text.error != 0) {
        Complain("cannot read " + input.name + ": " + std::strerror(text.error));
        status = Failure;
        return true;
    }

    translate::TranslationResult result = translate::CapacityExceeded{};
    if (!text.overflowed)
        result = translate::TranslateMailtoText(text.bytes);
    if (std::holds_alternative<translate::CapacityExceeded>(result)) {
        for (const std::string &line : NoticeLines(translate::TranslationCapacityNotice.text))
            Complain(input.name + ": " + line);
        if (status == Success)
            status = TooMuchText;
        return true;
    }

    if (const int error = platform::WriteAll(STDOUT_FILENO, std::get<std::string>(result)); error != 0) {
        Complain(std::string("cannot write standard output: ") + std::strerror(error));
        status = Failure;
        return false;
    }
    return true;
}

int Run(int argc, char **argv)
{
    std::vector<Input> inputs;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            return platform::WriteAll(STDOUT_FILENO, HelpText) == 0 ? Success : Failure;
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            Complain("unknown option '" + std::string(arg) + "'");
            std::fputs(std::string(UsageLine).c_str(), stderr);
            return Usage;
        } else if (arg == "-") {
            inputs.push_back({"standard input", ""});
        } else {
            inputs.push_back({std::string(arg), std::string(arg)});
        }
    }
    if (inputs.empty())
        inputs.push_back({"standard input", ""});

    Status status = Success;
    for (const Input &input : inputs) {
        if (!TranslateOne(input, status))
            break;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // A closed pipe is reported as a write failure instead of ending the
    // program silently.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        Complain("out of memory");
        return Failure;
    }
}
