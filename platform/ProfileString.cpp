/*
 * Answers reads from a cached parse of the profile, and carries out changes on the file's raw
 * lines. A write checks its names, reads the text, splits it into lines, edits those in memory and
 * puts the joined result back in one replacement, after which the cached parse is forgotten. The
 * batch write runs the same edit for each accepted entry but replaces the file once. The variants
 * without a file argument pass on the system settings file.
 */
#include "platform/ProfileString.h"

#include "platform/AsciiCase.h"
#include "platform/AtomicFile.h"
#include "platform/Directories.h"
#include "platform/ProfileCache.h"
#include "platform/ProfileLines.h"

#include <vector>

namespace platform {
namespace {

using profile::Line;
using profile::parseLine;
using profile::trim;

// Each line with its own line end, so that a rewrite keeps what it does not touch.
std::vector<std::string> splitLines(std::string_view content)
{
    std::vector<std::string> lines;
    // takeLine removes at least one character from non-empty content, so the loop ends. Each view
    // is copied into a string of its own, which can then be edited apart from `content`.
    while (!content.empty())
        lines.emplace_back(profile::takeLine(content));
    return lines;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool writable(std::string_view section, std::optional<std::string_view> key, std::optional<std::string_view> value)
{
    // A section "a]b" would read back as "a", because parseLine ends the name at the first ']'.
    if (trim(section).empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos)
        return false;
    if (key) {
        // The first character is judged after trimming, as parseLine does: " ;x" would read back
        // as a comment. A key "a=b" would read back as the key "a".
        std::string_view name = trim(*key);
        if (name.empty() || hasLineBreak(*key) || key->find('=') != std::string_view::npos || name.starts_with(';')
            || name.starts_with('['))
            return false;
    }
    // No value means removal and passes. A value may hold '=', since a line is split at its first
    // one.
    return !(value && hasLineBreak(*value));
}

// Written beside the file and renamed over it, so that a reader never sees
// half a file and a failed write loses nothing.
bool replaceFile(const std::filesystem::path &file, const std::vector<std::string> &lines)
{
    std::string content;
    for (const std::string &line : lines)
        content += line;
    const bool written = WriteFileAtomically(file.string(), content, nullptr);
    // Called whatever the outcome of the write, and after it, so that a parse from before the
    // replacement is not kept.
    profile::ForgetProfile(file);
    return written;
}

// New lines end like the file's first line, else with LF.
std::string lineEndOf(const std::vector<std::string> &lines)
{
    // A single first line without an end gives an empty view here, so LF is used then as well.
    const std::string_view end = lines.empty() ? std::string_view() : profile::lineEndOf(lines.front());
    return end.empty() ? "\n" : std::string(end);
}

bool isSectionLine(const std::string &line) { return parseLine(line).kind == Line::Kind::Section; }

} // namespace

std::size_t GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::string &result, std::size_t room,
                                    const std::filesystem::path &file)
{
    result.clear();
    const auto parsed = profile::CachedProfile(file);
    const profile::Section *found = parsed->section(section);

    if (!key) {
        // Keeps room - 2 below from wrapping around. The result stays empty.
        if (room < 2)
            return 0;
        // May run over by one name, which shows that the list does not fit. Names "ab" and "cd"
        // with room 6 make 6 characters, more than 5, so 4 are kept: "ab", a zero and "c". With
        // room 7 the whole list fits.
        for (std::size_t i = 0; found && i < found->entries.size() && result.size() <= room - 1; ++i) {
            result.append(found->entries[i].first);
            result.push_back('\0');
        }
        if (result.size() > room - 1)
            result.resize(room - 2);
        return result.size();
    }

    std::string_view value = defaultValue;
    if (const std::string *written = found ? found->value(*key) : nullptr)
        value = *written;
    // Without this, room - 1 would wrap to the largest size and the value would be copied uncut.
    if (room == 0)
        return 0;
    result.assign(value.substr(0, room - 1));
    return result.size();
}

namespace {

// Makes the change in the file's lines, which the caller then writes.
void editLines(std::vector<std::string> &lines, std::string_view section, std::optional<std::string_view> key,
               std::optional<std::string_view> value)
{
    // Taken before any edit, because the first line may itself be changed or removed.
    const std::string eol = lineEndOf(lines);

    // Names are matched as they read back, without the blanks around them.
    auto isSection = [&](std::size_t i) {
        const Line parsed = parseLine(lines[i]);
        return parsed.kind == Line::Kind::Section && SameAsciiName(parsed.name, trim(section));
    };
    // Gives the index just past the section's last line: that of the next section line of any
    // name, or the number of lines.
    auto sectionEnd = [&](std::size_t begin) {
        std::size_t end = begin + 1;
        while (end < lines.size() && !isSectionLine(lines[end]))
            ++end;
        return end;
    };

    if (!key) {
        // Removes each section of this name, repeated ones too. After an erase `i` stays put,
        // since the next line has moved into its place.
        for (std::size_t i = 0; i < lines.size();) {
            if (isSection(i))
                lines.erase(lines.begin() + std::ptrdiff_t(i), lines.begin() + std::ptrdiff_t(sectionEnd(i)));
            else
                ++i;
        }
        return;
    }

    // Finds the first section of the name, the one a read uses. If there is none, `begin` ends up
    // equal to lines.size().
    std::size_t begin = 0;
    while (begin < lines.size() && !isSection(begin))
        ++begin;
    auto isKey = [&](std::size_t i) {
        const Line parsed = parseLine(lines[i]);
        return parsed.kind == Line::Kind::Entry && SameAsciiName(parsed.name, trim(*key));
    };

    if (!value) {
        if (begin < lines.size()) {
            // The section's end is worked out anew on each pass, since every erase moves it.
            // Repeated entries of the key go too; otherwise removing the first would bring the
            // next one to light.
            for (std::size_t i = begin + 1; i < sectionEnd(begin);) {
                if (isKey(i))
                    lines.erase(lines.begin() + std::ptrdiff_t(i));
                else
                    ++i;
            }
        }
        return;
    }

    std::string entry = std::string(*key) + "=" + std::string(*value) + eol;
    // An unfinished last line must be ended first, or a line added after it would run on from it.
    if (!lines.empty() && !profile::hasLineEnd(lines.back()))
        lines.back() += eol;

    if (begin == lines.size()) {
        // Sets a blank line before the new section, unless the file is empty or already ends with
        // a blank line.
        if (!lines.empty() && !trim(lines.back()).empty())
            lines.push_back(eol);
        lines.push_back("[" + std::string(section) + "]" + eol);
        lines.push_back(entry);
        return;
    }

    std::size_t end = sectionEnd(begin);
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (isKey(i)) {
            // The name as the file spells it, and the line's own line end.
            std::string &line = lines[i];
            // With the value 2, "Key = 1\r\n" has lineEnd 7, the ending "\r\n" and the name "Key",
            // and becomes "Key=2\r\n". Name and ending are copied out before `line` is
            // overwritten, because `text` is a view into it.
            std::size_t lineEnd = line.find_last_not_of("\r\n") + 1;
            std::string ending = line.substr(lineEnd);
            std::string_view text = line;
            std::string name(trim(text.substr(0, text.find('='))));
            line = name + "=" + std::string(*value) + (ending.empty() ? eol : ending);
            return;
        }
    }
    // Steps back over blank lines so that the entry joins the others and the gap before the next
    // section stays. For "[a]", "x=1", "", "[b]" the end is 3 and the entry goes in at 2.
    std::size_t at = end;
    while (at > begin + 1 && trim(lines[at - 1]).empty())
        --at;
    lines.insert(lines.begin() + std::ptrdiff_t(at), entry);
}

} // namespace

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::filesystem::path &file)
{
    if (!writable(section, key, value))
        return false;
    std::string content;
    // A failed read must stop here: taken as an empty file, it would let the replacement drop all
    // the old content.
    if (!profile::ReadProfileFile(file, content))
        return false;
    std::vector<std::string> lines = splitLines(content);
    editLines(lines, section, key, value);
    return replaceFile(file, lines);
}

std::vector<bool> WritePrivateProfileStrings(std::string_view section, const ProfileEntries &entries,
                                             const std::filesystem::path &file)
{
    std::vector<bool> written(entries.size(), false);
    std::string content;
    if (!profile::ReadProfileFile(file, content))
        return written;
    std::vector<std::string> lines = splitLines(content);
    bool any = false;
    // Each edit sees the ones before it. With A=1 and then a=2, the second finds the first's line
    // and leaves "A=2", and both count as written.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto &[key, value] = entries[i];
        if (!writable(section, key, value))
            continue;
        editLines(lines, section, key, value);
        written[i] = any = true;
    }
    // The file is left alone if every entry was refused. If the replacement fails, no edit reached
    // the disk, so all the marks are taken back.
    if (any && !replaceFile(file, lines))
        written.assign(entries.size(), false);
    return written;
}

std::size_t GetProfileString(std::string_view section, std::optional<std::string_view> key,
                             std::string_view defaultValue, std::string &result, std::size_t room)
{
    return GetPrivateProfileString(section, key, defaultValue, result, room, SystemSettingsFile());
}

namespace {

std::filesystem::path systemSettingsFileWithItsFolder()
{
    std::filesystem::path file = SystemSettingsFile();
    // The error code keeps a failure from throwing; the caller's answer comes from the write that
    // follows.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return file;
}

} // namespace

bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value)
{
    return WritePrivateProfileString(section, key, value, systemSettingsFileWithItsFolder());
}

std::vector<bool> WriteProfileStrings(std::string_view section, const ProfileEntries &entries)
{
    return WritePrivateProfileStrings(section, entries, systemSettingsFileWithItsFolder());
}

} // namespace platform
