/*
 * Splits command text into names and argument lists, and prepares single arguments for such text.
 * ParseDdeCommands loops over the commands, command() checks the brackets and commas of one, and
 * Reader moves one position forward through the text without backing up. A failure at any level
 * returns as an empty optional, and the commands read before it are dropped.
 */
#include "platform/DdeCommands.h"

namespace platform {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) { }

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    bool take(char c)
    {
        // peek() also gives a zero byte at the end, so the atEnd() test keeps take('\0') from
        // stepping past the text.
        if (peek() != c || atEnd())
            return false;
        ++at_;
        return true;
    }
    void skipSpace()
    {
        while (!atEnd() && isSpace(text_[at_]))
            ++at_;
    }

    std::optional<std::string> name()
    {
        std::string result;
        // A blank ends the name but is not skipped, so "[Show Group(1)]" fails in command(), which
        // expects '(' or ']' next.
        while (!atEnd() && peek() != '(' && peek() != ']' && !isSpace(peek()))
            result += text_[at_++];
        if (result.empty())
            return std::nullopt;
        return result;
    }

    std::optional<std::string> argument()
    {
        std::string result;
        if (take('"')) {
            for (;;) {
                if (atEnd())
                    return std::nullopt;
                char c = text_[at_++];
                // A second quote straight after is consumed and one is kept; otherwise the
                // argument ends. "a""b" reads as a"b.
                if (c == '"') {
                    if (!take('"'))
                        break;
                }
                result += c;
            }
            // Anything else after the closing quote, as in "a"b, makes the text malformed.
            if (peek() != ',' && peek() != ')')
                return std::nullopt;
            return result;
        }
        while (!atEnd() && peek() != ',' && peek() != ')')
            result += text_[at_++];
        return result;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<DdeCommand> command(Reader &in)
{
    if (!in.take('['))
        return std::nullopt;
    std::optional<std::string> name = in.name();
    if (!name)
        return std::nullopt;
    DdeCommand result{*name, {}};
    // "[X]" has no arguments, while "[X()]" has one empty argument, since argument() accepts an
    // empty run.
    if (in.take('(')) {
        for (;;) {
            std::optional<std::string> argument = in.argument();
            if (!argument)
                return std::nullopt;
            result.arguments.push_back(std::move(*argument));
            if (in.take(')'))
                break;
            if (!in.take(','))
                return std::nullopt;
        }
    }
    if (!in.take(']'))
        return std::nullopt;
    return result;
}

} // namespace

std::optional<std::vector<DdeCommand>> ParseDdeCommands(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    Reader in(text);
    std::vector<DdeCommand> commands;
    for (in.skipSpace(); !in.atEnd(); in.skipSpace()) {
        std::optional<DdeCommand> next = command(in);
        if (!next)
            return std::nullopt;
        commands.push_back(std::move(*next));
    }
    return commands;
}

std::string DdeCommandArgument(std::string_view argument)
{
    // Brackets cause quoting too, although argument() would read them back bare.
    const bool plain = argument.find_first_of(",()[]\"") == std::string_view::npos;
    if (plain)
        return std::string(argument);
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace platform
