#pragma once
// A desktop entry read back the way the Desktop Entry Specification tells a
// reader to, written apart from the writer so that the tests check one
// against the other.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ReadEntry {
    std::vector<std::string> groups;
    std::map<std::string, std::string> values; // raw, as written
    std::vector<std::string> badLines;         // neither a group, an entry nor empty
};

inline ReadEntry readDesktopEntry(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReadEntry entry;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            entry.groups.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            entry.badLines.push_back(line);
            continue;
        }
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
        if (entry.values.count(key))
            entry.badLines.push_back(line);
        entry.values[key] = value;
    }
    return entry;
}

// The string escapes undone: \s \n \t \r \\.
inline std::string unescapeString(const std::string &value)
{
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        char next = value[++i];
        switch (next) {
        case 's':
            result += ' ';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'r':
            result += '\r';
            break;
        case '\\':
            result += '\\';
            break;
        default:
            result += '\\';
            result += next;
        }
    }
    return result;
}

struct ExecLine {
    std::vector<std::string> arguments; // field codes left out
    std::vector<std::string> fieldCodes;
};

// An Exec value: string escapes undone, then split into arguments with
// their quoting undone, then %% taken as '%' and other field codes set
// apart. Nothing where the line is malformed (an open quote, a reserved
// character outside quotes, a bare '%').
inline std::optional<ExecLine> parseExec(const std::string &raw)
{
    const std::string line = unescapeString(raw);
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == '"')
                    break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size())
                        return std::nullopt;
                    char next = line[i + 1];
                    if (next != '"' && next != '`' && next != '$' && next != '\\')
                        return std::nullopt;
                    ++i;
                }
                word += line[i];
            }
            continue;
        }
        if (reserved.find(c) != std::string::npos)
            return std::nullopt;
        word += c;
    }
    if (inWord)
        words.push_back(word);

    ExecLine exec;
    for (const std::string &w : words) {
        if (w.size() == 2 && w[0] == '%' && w[1] != '%') {
            exec.fieldCodes.push_back(w);
            continue;
        }
        std::string argument;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i] != '%') {
                argument += w[i];
                continue;
            }
            if (i + 1 >= w.size() || w[i + 1] != '%')
                return std::nullopt;
            argument += '%';
            ++i;
        }
        exec.arguments.push_back(argument);
    }
    return exec;
}

// Every regular file below `root`.
inline std::vector<std::filesystem::path> filesBelow(const std::filesystem::path &root)
{
    std::vector<std::filesystem::path> files;
    for (const auto &item : std::filesystem::recursive_directory_iterator(root))
        if (item.is_regular_file())
            files.push_back(item.path());
    return files;
}

} // namespace testsupport
