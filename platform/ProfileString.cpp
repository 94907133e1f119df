#include "platform/ProfileString.h"

#include "platform/AtomicFile.h"
#include "platform/Directories.h"

#include <cerrno>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

// One line of a profile file as the reader sees it.
struct Parsed {
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

// LF counts for the writer, which keeps each line's end with it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

Parsed parse(std::string_view line)
{
    std::string_view text = trim(line);
    if (text.starts_with('[')) {
        std::string_view name = text.substr(1);
        name = name.substr(0, name.find(']'));
        return {Parsed::Kind::Section, trim(name), {}};
    }
    if (text.starts_with(';'))
        return {};
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view key = trim(text.substr(0, equals));
    if (key.empty())
        return {};
    return {Parsed::Kind::Entry, key, trim(text.substr(equals + 1))};
}

// Each line with its own line end, so that a rewrite keeps what it does not touch.
std::vector<std::string> splitLines(std::string_view content)
{
    std::vector<std::string> lines;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        end = end == std::string_view::npos ? content.size() : end + 1;
        lines.emplace_back(content.substr(0, end));
        content.remove_prefix(end);
    }
    return lines;
}

// False where the file exists but cannot be read; a missing file is empty.
bool readFile(const std::filesystem::path &file, std::string &content)
{
    content.clear();
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (!in)
        return errno == ENOENT;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0)
        content.append(block, got);
    bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

std::string lowered(std::string_view name)
{
    std::string result(name);
    for (char &c : result)
        c = lower(c);
    return result;
}

// The entries of the first section named `section`, a repeated key left out;
// with `key`, only the first entry of that name.
std::vector<Parsed> sectionEntries(std::string_view content, std::string_view section,
                                   std::optional<std::string_view> key = std::nullopt)
{
    std::vector<Parsed> entries;
    // Scripts may list thousands of files; repeats are found by hashing.
    std::unordered_set<std::string> seen;
    bool inside = false;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        Parsed parsed = parse(line);
        if (parsed.kind == Parsed::Kind::Section) {
            if (inside)
                break;
            inside = sameName(parsed.name, section);
        } else if (inside && parsed.kind == Parsed::Kind::Entry) {
            if (key) {
                if (sameName(parsed.name, *key)) {
                    entries.push_back(parsed);
                    break;
                }
            } else if (seen.insert(lowered(parsed.name)).second) {
                entries.push_back(parsed);
            }
        }
    }
    return entries;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool writable(std::string_view section, std::optional<std::string_view> key,
              std::optional<std::string_view> value)
{
    if (trim(section).empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos)
        return false;
    if (key) {
        std::string_view name = trim(*key);
        if (name.empty() || hasLineBreak(*key) || key->find('=') != std::string_view::npos
            || name.starts_with(';') || name.starts_with('['))
            return false;
    }
    return !(value && hasLineBreak(*value));
}

// Written beside the file and renamed over it, so that a reader never sees
// half a file and a failed write loses nothing.
bool replaceFile(const std::filesystem::path &file, const std::vector<std::string> &lines)
{
    std::string content;
    for (const std::string &line : lines)
        content += line;
    return WriteFileAtomically(file.string(), content, nullptr);
}

std::string lineEndOf(const std::vector<std::string> &lines)
{
    if (!lines.empty() && lines.front().ends_with("\r\n"))
        return "\r\n";
    return "\n";
}

bool isSectionLine(const std::string &line) { return parse(line).kind == Parsed::Kind::Section; }

} // namespace

std::size_t GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::string &result,
                                    std::size_t room, const std::filesystem::path &file)
{
    result.clear();
    std::string content;
    if (!readFile(file, content))
        content.clear();
    std::vector<Parsed> entries = sectionEntries(content, section, key);

    if (!key) {
        if (room < 2)
            return 0;
        for (const Parsed &entry : entries) {
            result.append(entry.name);
            result.push_back('\0');
        }
        if (result.size() > room - 1)
            result.resize(room - 2);
        return result.size();
    }

    std::string_view value = defaultValue;
    for (const Parsed &entry : entries)
        if (sameName(entry.name, *key))
            value = entry.value;
    if (room == 0)
        return 0;
    result.assign(value.substr(0, room - 1));
    return result.size();
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path &file)
{
    if (!writable(section, key, value))
        return false;
    std::string content;
    if (!readFile(file, content))
        return false;
    std::vector<std::string> lines = splitLines(content);
    const std::string eol = lineEndOf(lines);

    auto isSection = [&](std::size_t i) {
        Parsed parsed = parse(lines[i]);
        return parsed.kind == Parsed::Kind::Section && sameName(parsed.name, section);
    };
    auto sectionEnd = [&](std::size_t begin) {
        std::size_t end = begin + 1;
        while (end < lines.size() && !isSectionLine(lines[end]))
            ++end;
        return end;
    };

    if (!key) {
        for (std::size_t i = 0; i < lines.size();) {
            if (isSection(i))
                lines.erase(lines.begin() + std::ptrdiff_t(i), lines.begin() + std::ptrdiff_t(sectionEnd(i)));
            else
                ++i;
        }
        return replaceFile(file, lines);
    }

    std::size_t begin = 0;
    while (begin < lines.size() && !isSection(begin))
        ++begin;
    auto isKey = [&](std::size_t i) {
        Parsed parsed = parse(lines[i]);
        return parsed.kind == Parsed::Kind::Entry && sameName(parsed.name, *key);
    };

    if (!value) {
        if (begin < lines.size()) {
            for (std::size_t i = begin + 1; i < sectionEnd(begin);) {
                if (isKey(i))
                    lines.erase(lines.begin() + std::ptrdiff_t(i));
                else
                    ++i;
            }
        }
        return replaceFile(file, lines);
    }

    std::string entry = std::string(*key) + "=" + std::string(*value) + eol;
    if (!lines.empty() && !lines.back().ends_with('\n'))
        lines.back() += eol;

    if (begin == lines.size()) {
        if (!lines.empty() && !trim(lines.back()).empty())
            lines.push_back(eol);
        lines.push_back("[" + std::string(section) + "]" + eol);
        lines.push_back(entry);
        return replaceFile(file, lines);
    }

    std::size_t end = sectionEnd(begin);
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (isKey(i)) {
            // The name as the file spells it, and the line's own line end.
            std::string &line = lines[i];
            std::size_t lineEnd = line.find_last_not_of("\r\n") + 1;
            std::string ending = line.substr(lineEnd);
            std::string_view text = line;
            std::string name(trim(text.substr(0, text.find('='))));
            line = name + "=" + std::string(*value) + (ending.empty() ? eol : ending);
            return replaceFile(file, lines);
        }
    }
    std::size_t at = end;
    while (at > begin + 1 && trim(lines[at - 1]).empty())
        --at;
    lines.insert(lines.begin() + std::ptrdiff_t(at), entry);
    return replaceFile(file, lines);
}

std::size_t GetProfileString(std::string_view section, std::optional<std::string_view> key,
                             std::string_view defaultValue, std::string &result, std::size_t room)
{
    return GetPrivateProfileString(section, key, defaultValue, result, room, SystemSettingsFile());
}

bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value)
{
    std::filesystem::path file = SystemSettingsFile();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return WritePrivateProfileString(section, key, value, file);
}

} // namespace platform
