// The profile reader and writer on a real file. Either a sequence of writes
// and reads, each read compared with a model of sections and keys kept in
// memory by the rules of ProfileString.h; or any file text, asked every
// question: answers stay within room, and a value written reads back.

#include "platform/ProfileString.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ScratchFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Strips spaces and tabs only, so a carriage return or line feed at an end stays for Breaks() to
// find. The result is a view into the caller's text.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// A line break inside a name or value would split its line in the file, so write() refuses it.
bool Breaks(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A value as read: without blanks around it, then without one matching pair
// of quotes.
std::string ReadAs(std::string_view value)
{
    value = Trimmed(value);
    // The size test keeps a lone quote from counting as both ends of a pair. `'v'` becomes v and
    // `''` becomes empty, while `"v'` stays whole because its ends differ. Blanks inside the
    // quotes survive, since trimming comes first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Entries stay in the order they were first written, which is the order a key listing gives them.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

class Model {
public:
    // Returns false for a refused write and leaves the model as it was, because all the checks
    // come before any change. A missing key removes the section; a missing value removes the key.
    bool write(std::string_view section, std::optional<std::string_view> key, std::optional<std::string_view> value)
    {
        if (Trimmed(section).empty() || Breaks(section) || section.find(']') != std::string_view::npos)
            return false;
        // Trimming comes before the look at the first character, so " ;c" is refused like ";c".
        // The empty test must stay first, as front() needs a character.
        if (key
            && (Trimmed(*key).empty() || Breaks(*key) || key->find('=') != std::string_view::npos
                || Trimmed(*key).front() == ';' || Trimmed(*key).front() == '['))
            return false;
        // Tested even when no key is given, so a value with a line break also stops the removal of
        // a section.
        if (value && Breaks(*value))
            return false;
        auto found = find(Trimmed(section));
        if (!key) {
            if (found != sections_.end())
                sections_.erase(found);
            return true;
        }
        if (found == sections_.end()) {
            // Removing a key from a section that does not exist succeeds and creates nothing.
            if (!value)
                return true;
            sections_.push_back({std::string(Trimmed(section)), {}});
            // push_back may move the sections, so the iterator is taken afresh.
            found = sections_.end() - 1;
        }
        auto &entries = found->entries;
        auto entry = entries.begin();
        while (entry != entries.end() && !Same(entry->first, Trimmed(*key)))
            ++entry;
        if (!value) {
            if (entry != entries.end())
                entries.erase(entry);
        } else if (entry != entries.end()) {
            // Only the value changes: after writing "a" and then "A", the listing still says "a".
            // The value is stored as it will be read, so read() need not unquote it.
            entry->second = ReadAs(*value);
        } else {
            entries.emplace_back(std::string(Trimmed(*key)), ReadAs(*value));
        }
        return true;
    }

    std::string read(std::string_view section, std::optional<std::string_view> key, std::string_view defaultValue,
                     std::size_t room) const
    {
        const auto found = find(section);
        if (!key) {
            // Also keeps the subtractions from room below from wrapping round.
            if (room < 2)
                return {};
            std::string list;
            for (std::size_t i = 0; found != sections_.end() && i < found->entries.size(); ++i)
                list += found->entries[i].first + '\0';
            // Keys "a" and "Bb" make a list of 5 characters, each name with its zero. Room 6 takes
            // it whole; room 5 cuts it to 3, "a", a zero and "B".
            if (list.size() > room - 1)
                list.resize(room - 2);
            return list;
        }
        std::string value(defaultValue);
        for (std::size_t i = 0; found != sections_.end() && i < found->entries.size(); ++i)
            if (Same(found->entries[i].first, *key))
                value = found->entries[i].second;
        // One place is held back from the text, so "DEF" in room 3 reads "DE". Room 0 is answered
        // apart because room - 1 would wrap.
        return room == 0 ? std::string() : value.substr(0, room - 1);
    }

private:
    // Questions are not trimmed; what was written is.
    template <typename Self> static auto findIn(Self &sections, std::string_view name)
    {
        // Self is deduced as const or not, so one search serves both find() overloads and returns
        // the matching kind of iterator.
        auto s = sections.begin();
        while (s != sections.end() && !Same(s->name, name))
            ++s;
        return s;
    }
    std::vector<Section>::const_iterator find(std::string_view name) const { return findIn(sections_, name); }
    std::vector<Section>::iterator find(std::string_view name) { return findIn(sections_, name); }

    std::vector<Section> sections_;
};

// Names that meet each other in letter case and blanks, and ones on the edge
// of the file's structure.
constexpr std::array<std::string_view, 16> Names{"a",  "A",   " a", "a\t", "Bb",    "bB ",  "[x",  "x]",
                                                 ";c", "k=v", "",   " ",   "\"q\"", "d[e]", "e\r", "f\n"};
constexpr std::array<std::string_view, 10> Values{"v", " v ", "\"v\"", "'v'", "\"v'", "\"", "''", "a=b", "[s]", "; c"};

enum class From {
    Names,
    Values
};

// The high bit of the choice asks for free text from the input; otherwise the byte picks from a
// table, where repeats are frequent enough for later steps to meet earlier names. Byte 0x13 is 19,
// giving Names[3], "a\t", or Values[9], "; c".
std::string Pick(fuzzinput::Reader &input, From from)
{
    const std::uint8_t choice = input.byte();
    if (choice & 0x80)
        return input.text(12);
    return from == From::Values ? std::string(Values[choice % Values.size()])
                                : std::string(Names[choice % Names.size()]);
}

std::size_t Room(fuzzinput::Reader &input)
{
    // Mostly tiny rooms, to land on both sides of the cuts in Model::read(); the last leaves space
    // for ordinary answers.
    constexpr std::array<std::size_t, 8> rooms{0, 1, 2, 3, 5, 8, 64, 4096};
    return rooms[input.byte() % rooms.size()];
}

std::string Read(std::string_view section, std::optional<std::string_view> key, std::string_view defaultValue,
                 std::size_t room, const std::filesystem::path &file)
{
    // Starting from a non-empty string exposes a call that reports 0 characters but leaves the
    // result untouched: 0 would not match the size of 5.
    std::string result = "stale";
    const std::size_t copied = platform::GetPrivateProfileString(section, key, defaultValue, result, room, file);
    if (copied != result.size() || (room == 0 && copied != 0) || (room > 0 && copied > room - 1))
        std::abort();
    return result;
}

// A key's value, or nothing where the default comes back.
std::optional<std::string> Found(std::string_view section, std::string_view key, const std::filesystem::path &file)
{
    std::string value = Read(section, key, "", 100000, file);
    // An empty answer may be a key with an empty value or no key at all. Asking again with another
    // default tells them apart, since only a missing key gives "x" here.
    if (value.empty() && Read(section, key, "x", 100000, file) == "x")
        return std::nullopt;
    return value;
}

// Starts from an empty model, so the file must not exist yet. In each step bit 1 drops the key,
// bit 2 chooses a write and bit 4 drops the value: 2 sets a key, 6 removes it, 3 removes the
// section, 0 reads and 1 lists keys.
void AgainstModel(fuzzinput::Reader &input, const std::filesystem::path &file)
{
    Model model;
    for (int step = 0; step < 64 && !input.empty(); ++step) {
        const std::uint8_t what = input.byte();
        const std::string section = Pick(input, From::Names);
        const std::string key = Pick(input, From::Names);
        const std::optional<std::string_view> maybeKey =
            (what & 1) ? std::nullopt : std::optional<std::string_view>(key);
        if (what & 2) {
            const std::string value = Pick(input, From::Values);
            const std::optional<std::string_view> maybeValue =
                (what & 4) ? std::nullopt : std::optional<std::string_view>(value);
            const bool expected = model.write(section, maybeKey, maybeValue);
            // Refusals are compared too: both sides must accept or reject the same write.
            if (platform::WritePrivateProfileString(section, maybeKey, maybeValue, file) != expected)
                std::abort();
        } else {
            const std::size_t room = Room(input);
            if (Read(section, maybeKey, "DEF", room, file) != model.read(section, maybeKey, "DEF", room))
                std::abort();
        }
    }
}

void AnyText(fuzzinput::Reader &input, const std::filesystem::path &file)
{
    const std::string section = Pick(input, From::Names);
    const std::string key = Pick(input, From::Names);
    const std::string value = Pick(input, From::Values);
    // The names and value are drawn first; what remains of the input becomes the file.
    fuzzinput::WriteScratch(file.filename().string(), input.rest());

    for (std::size_t room : {0, 1, 2, 3, 7, 100000}) {
        const std::string list = Read(section, std::nullopt, "", room, file);
        // Only the largest room is used for the walk, as a small one could cut a name short.
        if (room == 100000 && input.rest().find('\0') == std::string_view::npos) {
            // Each listed key is found (a name with a zero byte in it cannot
            // be told from two in the list).
            for (std::size_t at = 0; at < list.size();) {
                // Each name in the list must end in a zero, the last one included.
                const std::size_t end = list.find('\0', at);
                if (end == std::string::npos)
                    std::abort();
                if (!Found(section, list.substr(at, end - at), file))
                    std::abort();
                at = end + 1;
            }
        }
        (void)Read(section, std::string_view(key), "DEF", room, file);
    }

    // Writing trims the names but reading does not, so the question uses the trimmed ones. A key
    // that is not found compares unequal to any string and aborts as well.
    if (platform::WritePrivateProfileString(section, std::string_view(key), std::string_view(value), file)
        && Found(Trimmed(section), Trimmed(key), file) != ReadAs(value))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    const std::filesystem::path file = fuzzinput::ScratchFolder() / "PROFILE.INI";
    std::error_code ignored;
    // The scratch folder outlasts a single input, so a file left by the previous one would break
    // the match with the empty model.
    std::filesystem::remove(file, ignored);
    if (input.byte() & 1)
        AnyText(input, file);
    else
        AgainstModel(input, file);
    return 0;
}
