// The quoting of what the installer writes for the desktop and for the
// program-group service: each value reads back as exactly what was quoted,
// as the readers' own rules read it, and names of files stay names.

#include "platform/DdeCommands.h"
#include "platform/DesktopEntry.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A string value as a desktop entry reader takes it.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\n' || c == '\r')
            return std::nullopt; // would end the line
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

bool Reserved(char c) { return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos; }

// The arguments of an Exec value, read by the Desktop Entry Specification's
// rules: nothing where the value breaks them.
std::optional<std::vector<std::string>> ExecArguments(std::string_view exec)
{
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        if (exec[i] == '"') {
            for (++i;; ++i) {
                if (i == exec.size())
                    return std::nullopt; // unclosed
                if (exec[i] == '"')
                    break;
                if (exec[i] == '\\') {
                    if (++i == exec.size() || std::string_view("\"`$\\").find(exec[i]) == std::string_view::npos)
                        return std::nullopt;
                } else if (exec[i] == '`' || exec[i] == '$') {
                    return std::nullopt; // must be escaped inside quotes
                }
                arg += exec[i];
            }
            ++i;
            if (i < exec.size() && exec[i] != ' ')
                return std::nullopt;
        } else {
            for (; i < exec.size() && exec[i] != ' '; ++i) {
                if (Reserved(exec[i]))
                    return std::nullopt; // reserved characters need quotes
                arg += exec[i];
            }
        }
        // Field codes: %% is a percent sign; %f is kept to compare.
        std::string plain;
        for (std::size_t k = 0; k < arg.size(); ++k) {
            if (arg[k] != '%') {
                plain += arg[k];
                continue;
            }
            if (k + 1 == arg.size())
                return std::nullopt;
            if (arg[k + 1] == '%')
                plain += '%';
            else if (arg[k + 1] == 'f' && arg.size() == 2)
                plain += "%f";
            else
                return std::nullopt;
            ++k;
        }
        args.push_back(plain);
    }
    return args;
}

// Control characters (DEL too) cannot stand in a desktop entry, but for the
// three that have escapes.
bool Holdable(unsigned char c) { return (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\n' || c == '\r'; }

bool Holdable(const std::string &argument)
{
    for (unsigned char c : argument)
        if (!Holdable(c))
            return false;
    return true;
}

void CheckExec(const std::vector<std::string> &arguments)
{
    const auto exec = platform::DesktopEntryExec(arguments, "%f");
    bool holdable = !arguments.empty();
    for (const auto &a : arguments)
        holdable = holdable && Holdable(a);
    if (exec.has_value() != holdable)
        std::abort();
    if (!exec)
        return;
    const auto value = Unescaped(*exec);
    if (!value)
        std::abort();
    const auto parsed = ExecArguments(*value);
    if (!parsed || parsed->size() != arguments.size() + 1 || parsed->back() != "%f")
        std::abort();
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if ((*parsed)[i] != arguments[i])
            std::abort();
}

void CheckValue(const std::string &text)
{
    std::string kept;
    for (unsigned char c : text)
        if (Holdable(c))
            kept += char(c);
    const auto back = Unescaped(platform::DesktopEntryValue(text));
    if (!back || *back != kept)
        std::abort();
    const std::string value = platform::DesktopEntryValue(text);
    if (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        std::abort(); // a reader would trim it
}

void CheckStem(const std::string &name)
{
    const std::string stem = platform::DesktopFileStem(name);
    if (stem.empty() || stem.size() > 32 + 1 + 8)
        std::abort();
    for (char c : stem)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            std::abort();
}

void CheckDde(const std::vector<std::string> &arguments)
{
    (void)platform::ParseDdeCommands(arguments.empty() ? std::string() : arguments.front());
    for (const auto &a : arguments)
        if (a.find('\0') != std::string::npos)
            return; // a zero byte ends a command text
    if (arguments.size() < 2)
        return; // "[AddItem()]" reads as no argument, not as one empty one
    std::string text = "[AddItem(";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        text += (i ? "," : "") + platform::DdeCommandArgument(arguments[i]);
    text += ")]";
    const auto commands = platform::ParseDdeCommands(text);
    if (!commands || commands->size() != 1)
        std::abort();
    if (commands->front().name != "AddItem" || commands->front().arguments != arguments)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    std::vector<std::string> arguments;
    while (!input.empty() && arguments.size() < 6)
        arguments.emplace_back(input.until('\x01'));
    CheckExec(arguments);
    CheckDde(arguments);
    for (const auto &a : arguments) {
        CheckValue(a);
        CheckStem(a);
    }
    return 0;
}
