/*
 * Cuts profile text into lines and reads each line for its meaning, copying nothing. takeLine
 * hands out a line with its end still on, parseLine trims that away and sorts the rest into
 * section, entry or other. Names, values and lines handed back are views into the caller's text,
 * which must outlive them unchanged.
 */
#include "platform/ProfileLines.h"

namespace platform::profile {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

Line parseLine(std::string_view line)
{
    const std::string_view text = trim(line);
    if (text.starts_with('[')) {
        // "[ Fonts ] x" gives the name "Fonts", and the text after ']' is dropped. An unclosed
        // "[a=b" falls through and becomes an entry with the key "[a".
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos)
            return {Line::Kind::Section, trim(text.substr(1, close - 1)), {}};
    }
    if (text.starts_with(';'))
        return {};
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    const std::string_view key = trim(text.substr(0, equals));
    if (key.empty())
        return {};
    return {Line::Kind::Entry, key, trim(text.substr(equals + 1))};
}

std::string_view takeLine(std::string_view &content)
{
    std::size_t end = content.find_first_of("\r\n");
    if (end == std::string_view::npos)
        end = content.size();
    else if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
        end += 2;
    else
        end += 1;
    const std::string_view line = content.substr(0, end);
    content.remove_prefix(end);
    return line;
}

bool hasLineEnd(std::string_view line) { return line.ends_with('\n') || line.ends_with('\r'); }

std::string_view lineEndOf(std::string_view line)
{
    // Tested first, since the general case below would return only the "\n" of a CR LF.
    if (line.ends_with("\r\n"))
        return "\r\n";
    if (hasLineEnd(line))
        return line.substr(line.size() - 1);
    return {};
}

} // namespace platform::profile
