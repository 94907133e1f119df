/*
 * Builds the text of desktop entries and the names of their files. An Exec value goes through two
 * layers: quotedArgument escapes each argument for the command line, then DesktopEntryValue
 * escapes the joined line as a string value. The order matters because a reader undoes the layers
 * in reverse. WriteDesktopEntry escapes nothing itself and expects finished values.
 */
#include "platform/DesktopEntry.h"

#include "platform/AtomicFile.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool isAlphanumeric(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// 32-bit FNV-1a, whose unsigned product wraps by design. The result becomes part of file names, so
// changing it would lead a known name to a different file.
std::uint32_t fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Quotes only where the format needs them: launchers that split Exec at
// blanks without reading quotes (xdg-open without a desktop) then still run
// the program.
bool needsQuotes(std::string_view argument)
{
    // '%' is not in the set: doubling it is enough, with or without quotes.
    return argument.empty() || argument.find_first_of(" \t\n\r\"'\\><~|&;$*?#()`") != std::string_view::npos;
}

std::string quotedArgument(std::string_view argument)
{
    if (!needsQuotes(argument)) {
        std::string plain;
        for (char c : argument)
            plain += c == '%' ? std::string("%%") : std::string(1, c);
        return plain;
    }
    std::string quoted = "\"";
    for (char c : argument) {
        // The argument a $b becomes "a \$b" here; DesktopEntryValue then doubles the backslash, so
        // the file holds "a \\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool breaksLine(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

std::string DesktopEntryValue(std::string_view text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        case ' ':
            // Only a blank with nothing written before it needs \s; two leading blanks give \s and
            // a plain blank.
            value += value.empty() ? "\\s" : " ";
            break;
        default:
            if (!isControl(static_cast<unsigned char>(c)))
                value += c;
        }
    }
    return value;
}

std::optional<std::string> DesktopEntryExec(const std::vector<std::string> &arguments, std::string_view fieldCodes)
{
    if (arguments.empty())
        return std::nullopt;
    std::string line;
    for (const std::string &argument : arguments) {
        for (unsigned char c : argument)
            if (isControl(c) && c != '\t' && c != '\n' && c != '\r')
                return std::nullopt;
        if (!line.empty())
            line += ' ';
        line += quotedArgument(argument);
    }
    std::string value = DesktopEntryValue(line);
    // Appended after quoting and escaping, so that the '%' of a field code stays single and keeps
    // its meaning.
    if (!fieldCodes.empty())
        value += ' ' + std::string(fieldCodes);
    return value;
}

std::string DesktopFileStem(std::string_view name)
{
    std::string stem;
    for (char c : name) {
        if (stem.size() == 32)
            break;
        // Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two underscores.
        stem += isAlphanumeric(c) ? c : '_';
    }
    // Room for exactly '-', eight digits and the terminating zero.
    char hash[10];
    std::snprintf(hash, sizeof hash, "-%08x", static_cast<unsigned>(fnv1a(name)));
    return stem + hash;
}

bool WriteDesktopEntry(const std::filesystem::path &file, const std::vector<std::pair<std::string, std::string>> &keys)
{
    std::string text = "[Desktop Entry]\n";
    for (const auto &[key, value] : keys) {
        // An '=' in a key would move the point where key and value part. Brackets are refused as
        // well, so a localized key such as Name[de] cannot be written.
        if (key.empty() || breaksLine(key) || breaksLine(value) || key.find_first_of("=[]") != std::string::npos)
            return false;
        text += key + "=" + value + "\n";
    }
    // Reached only after all keys have passed, so a refused entry leaves an existing file
    // untouched.
    return WriteFileAtomically(file.string(), text, nullptr);
}

} // namespace platform
