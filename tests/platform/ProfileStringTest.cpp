/*
 * Exercises the reading and writing of INI profiles on real files in temporary directories. Reads
 * go through two helpers, one for a single value and one for a section's key names, and both check
 * that the returned count equals the length of the result. Writes are mostly judged by the file's
 * raw bytes, because reading back would hide a changed line end or a lost comment. The tests share
 * nothing but a constant sample text and the helpers, so they can run in any order.
 */
#include "platform/ProfileString.h"

#include "tests/support/FifoGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using namespace std::string_literals;

namespace {

// The room counts the terminating zero, so the default of 100 leaves 99 characters for the value.
// The fallback is a word rather than an empty string so that a key with an empty value can be told
// from a missing key.
std::string value(const std::filesystem::path &file, std::string_view section, std::string_view key,
                  std::string_view fallback = "DEFAULT", std::size_t room = 100)
{
    std::string result;
    std::size_t copied = GetPrivateProfileString(section, key, fallback, result, room, file);
    EXPECT_EQ(copied, result.size());
    return result;
}

// Passing no key asks for the section's key names, each followed by a zero. Expected lists
// therefore need the s suffix: a plain literal would be compared only up to its first zero. The
// fallback text would show in the result if the reader gave it back for a missing section.
std::string keys(const std::filesystem::path &file, std::string_view section, std::size_t room = 100)
{
    std::string result;
    std::size_t copied = GetPrivateProfileString(section, std::nullopt, "unused", result, room, file);
    EXPECT_EQ(copied, result.size());
    return result;
}

// The lines that should not be found matter as much as the others: an entry before any section, a
// line without an equals sign, an entry without a key, a second Name that differs in case, and a
// repeated section.
const char *const sample = "; a comment=not an entry\n"
                           "orphan=before any section\n"
                           "[Application]\n"
                           "Name = Varnolt Forms \n"
                           "\tGroup Description=\tForms  \n"
                           "no equals sign here\n"
                           "=empty key\n"
                           "Empty=\n"
                           "Quoted=\"kept\" ; kept too\n"
                           "name=second Name loses\n"
                           "[ Other ]\n"
                           "A=1\n"
                           "[APPLICATION]\n"
                           "Late=repeated section adds nothing\n";

} // namespace

// Section and key names match in any case, and the first match wins: "name=second Name loses" is
// never returned, and Late stays hidden because it stands in the second APPLICATION section.
// Blanks and tabs around names and values are dropped, which is how "[ Other ]" answers to
// "Other". A semicolon inside a value is part of the value.
TEST(GetPrivateProfileString, ReadsValuesByWindowsRules)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", sample);
    struct Case {
        std::string_view section, key, expected;
    } cases[] = {
        {"Application", "Name", "Varnolt Forms"},
        {"application", "NAME", "Varnolt Forms"},
        {"Application", "group description", "Forms"},
        {"Application", "Empty", ""},
        {"Application", "Quoted", "\"kept\" ; kept too"},
        {"Application", "no equals sign here", "DEFAULT"},
        {"Application", "Missing", "DEFAULT"},
        {"Application", "Late", "DEFAULT"},
        {"Application", "orphan", "DEFAULT"},
        {"Other", "a", "1"},
        {"Missing", "Name", "DEFAULT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// Names come back in the file's own spelling, without the blanks around them. The second "name" is
// not listed again, and lines with no equals sign or no key give no name.
TEST(GetPrivateProfileString, ListsKeyNamesInFileOrderOnce)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", sample);
    EXPECT_EQ(keys(file, "APPLICATION"), "Name\0Group Description\0Empty\0Quoted\0"s);
    EXPECT_EQ(keys(file, "Other"), "A\0"s);
    // A missing section gives an empty list, not the fallback.
    EXPECT_EQ(keys(file, "Missing"), "");
}

TEST(GetPrivateProfileString, AnyLineEndReadsAlike)
{
    testsupport::TempDir dir;
    // "\r\r\n" and "\n\r" may be taken as a line end followed by an empty line; either way no
    // extra key may appear and no carriage return may stick to a value.
    for (std::string eol : {"\n", "\r\n", "\r\r\n", "\r", "\n\r"}) {
        auto file = dir.write("SETUP.INI", "[S]" + eol + "Key=Value" + eol + "Next=2" + eol);
        EXPECT_EQ(value(file, "S", "Key"), "Value");
        EXPECT_EQ(keys(file, "S"), "Key\0Next\0"s);
    }
    // The last entry counts even when the file stops without a line end.
    auto unended = dir.write("SETUP.INI", "[S]\nKey=last line without end");
    EXPECT_EQ(value(unended, "S", "Key"), "last line without end");
}

// Windows reads a value in one matching pair of quotes without them.
TEST(GetPrivateProfileString, OneMatchingPairOfQuotesIsStripped)
{
    testsupport::TempDir dir;
    // Directory has a blank after its closing quote, so the outer blanks must go before the quotes
    // are looked at, while those inside the quotes of Blanks must stay. Double loses only its
    // outer pair, and Lone is a single character that cannot be both ends of a pair.
    auto file = dir.write("SETUP.INI", "[Application]\n"
                                       "Name=\"Quoted Product\"\n"
                                       "Directory = \"C:\\MY DEST\" \n"
                                       "Single='single'\n"
                                       "Blanks=\"  kept inside  \"\n"
                                       "Inner=\"a\"b\"\n"
                                       "Double=\"\"twice\"\"\n"
                                       "Empty=\"\"\n"
                                       "Lone=\"\n"
                                       "Mixed=\"mixed'\n"
                                       "Open=\"open\n"
                                       "Middle=a \"b\" c\n");
    // The last case fixes the order of the steps: with room 4, the quotes go first and then three
    // characters remain, "Quo". Cutting first would leave the opening quote and "Qu".
    struct Case {
        std::string_view key, expected;
        std::size_t room = 100;
    } cases[] = {
        {"Name", "Quoted Product"},
        {"Directory", "C:\\MY DEST"},
        {"Single", "single"},
        {"Blanks", "  kept inside  "},
        {"Inner", "a\"b"},
        {"Double", "\"twice\""},
        {"Empty", ""},
        {"Lone", "\""},
        {"Mixed", "\"mixed'"},
        {"Open", "\"open"},
        {"Middle", "a \"b\" c"},
        {"Name", "Quo", 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(file, "Application", c.key, "DEFAULT", c.room), c.expected) << c.key;
    EXPECT_EQ(value(file, "Application", "Missing", "\"default\""), "\"default\"") << "a default is not a value";
}

// A line that starts a section name but never closes it opens no section,
// as Windows reads it: the lines after it stay in the section before.
TEST(GetPrivateProfileString, AnUnclosedSectionLineOpensNoSection)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", "[S]\nA=1\n[Unclosed\nB=2\n  [Also unclosed  \nC=3\n[T]\nD=4\n");
    // Both unclosed lines, the indented one too, are skipped without ending S, so B and C belong
    // to it.
    EXPECT_EQ(keys(file, "S"), "A\0B\0C\0"s);
    EXPECT_EQ(value(file, "S", "B"), "2");
    EXPECT_EQ(keys(file, "Unclosed"), "");
    EXPECT_EQ(value(file, "Unclosed", "B"), "DEFAULT");
    EXPECT_EQ(value(file, "T", "D"), "4");

    // The writer must see the same section bounds as the reader: E goes after C=3, the last entry
    // of S, and not before the first unclosed line. Those lines themselves are kept byte for byte.
    ASSERT_TRUE(WritePrivateProfileString("S", "E", "5", file));
    EXPECT_EQ(testsupport::readBytes(file), "[S]\nA=1\n[Unclosed\nB=2\n  [Also unclosed  \nC=3\nE=5\n[T]\nD=4\n");
}

namespace {

// Rewrites the file itself, keeping its inode.
void writeInPlace(const std::filesystem::path &file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(out.good());
}

// Waits, within a limit, until the file's last change is `age` old: only
// then does the reader keep what it read of it.
void waitUntilChangedLongerAgo(const std::filesystem::path &file, std::chrono::milliseconds age)
{
    // The limit is measured on the steady clock, so setting the system time cannot stretch or
    // shorten it. The file's age needs the real-time clock, because file times are taken from that
    // one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        struct stat status { };
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // The status change time moves with writes and renames. Nanoseconds are included because
        // whole seconds are too coarse: a change at 100.95 s seen at 101.10 s is 150 ms old, still
        // short of 200 ms, though the seconds differ by one.
        const auto changed =
            std::chrono::seconds(status.st_ctim.tv_sec) + std::chrono::nanoseconds(status.st_ctim.tv_nsec);
        const auto current = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
        if (current - changed >= age)
            return;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

// What is read is kept between questions, and never outlives a change.
TEST(GetPrivateProfileString, AChangeOnDiskIsReadAtTheNextQuestion)
{
    // "old" and "new" are equally long, so in those cases the file stays at 12 bytes and its size
    // cannot give the change away. The first case changes the file right after it was read, when
    // the two changes may lie very close together in time.
    const struct {
        const char *name;
        bool readingKept; // asked again only once the first reading was kept
        std::function<void(const std::filesystem::path &)> change;
        std::string_view expected;
    } cases[] = {
        {"same size, at once", false, [](const auto &f) { writeInPlace(f, "[S]\nKey=new\n"); }, "new"},
        {"same size, later", true, [](const auto &f) { writeInPlace(f, "[S]\nKey=new\n"); }, "new"},
        {"longer", true, [](const auto &f) { writeInPlace(f, "[S]\nKey=longer\n"); }, "longer"},
        {"made empty", true, [](const auto &f) { writeInPlace(f, ""); }, "DEFAULT"},
        {"removed", true, [](const auto &f) { std::filesystem::remove(f); }, "DEFAULT"},
        {"replaced by another file", true,
         [](const auto &f) {
             // The rename puts a different file of the same size under the old path, so the path
             // and the size both stay as they were.
             writeInPlace(f.string() + ".new", "[S]\nKey=new\n");
             std::filesystem::rename(f.string() + ".new", f);
         },
         "new"},
        {"written here", true, [](const auto &f) { ASSERT_TRUE(WritePrivateProfileString("S", "Key", "new", f)); },
         "new"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto file = dir.write("SETUP.INI", "[S]\nKey=old\n");
        // Without the wait, the reader would not have kept its reading yet, and the case would not
        // show whether a kept one is dropped.
        if (c.readingKept)
            waitUntilChangedLongerAgo(file, std::chrono::milliseconds(200));
        EXPECT_EQ(value(file, "S", "Key"), "old");
        // The second question is the one that can be answered from the kept reading.
        EXPECT_EQ(value(file, "S", "Key"), "old");
        c.change(file);
        EXPECT_EQ(value(file, "S", "Key"), c.expected);
        // The key list must follow the change as well; where the value falls back to the default,
        // no key may be listed either.
        EXPECT_EQ(keys(file, "S"), c.expected == "DEFAULT" ? ""s : "Key\0"s);
    }
}

// One place is held for the terminating zero: "abcdef" needs room 7, and room 6 gives "abcde".
// Room 0 must give an empty result, and not a huge length from subtracting one from an unsigned
// zero. Defaults are cut in the same way, so room 4 leaves "DEF".
TEST(GetPrivateProfileString, CutsValuesAndDefaultsToRoomLessOne)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", "[S]\nKey=abcdef\n");
    struct Case {
        std::string_view key;
        std::size_t room;
        std::string_view expected;
    } cases[] = {
        {"Key", 7, "abcdef"}, {"Key", 6, "abcde"}, {"Key", 1, ""},
        {"Key", 0, ""},       {"None", 4, "DEF"},  {"None", 8, "DEFAULT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(file, "S", c.key, "DEFAULT", c.room), c.expected) << c.key << " " << c.room;
}

// The full list is 11 characters, zeros included, and needs one more for the zero that ends the
// list, hence 12. A list that is cut keeps two places for zeros: room 11 leaves 9 characters,
// "alpha", a zero and "bet", and room 7 leaves 5. Rooms 2 and 1 leave nothing for names.
TEST(GetPrivateProfileString, CutsKeyListToRoom)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", "[S]\nalpha=1\nbeta=2\n");
    struct Case {
        std::size_t room;
        std::string expected;
    } cases[] = {
        {12, "alpha\0beta\0"s}, // the whole list and its final zero fit
        {11, "alpha\0bet"s},    // the last name cut, two zeros end the buffer
        {8, "alpha\0"s},        {7, "alpha"s}, {2, ""s}, {1, ""s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keys(file, "S", c.room), c.expected) << c.room;
}

TEST(GetPrivateProfileString, MissingFileGivesDefaultsAndNoKeys)
{
    testsupport::TempDir dir;
    EXPECT_EQ(value(dir / "NONE.INI", "S", "Key"), "DEFAULT");
    EXPECT_EQ(keys(dir / "NONE.INI", "S"), "");
}

TEST(GetPrivateProfileString, ANamedPipeIsNoProfileAndIsNotWaitedOn)
{
    testsupport::TempDir dir;
    const auto fifo = dir / "WIN.INI";
    testsupport::MakeFifo(fifo);
    testsupport::FifoGuard guard(fifo);
    // Opening a named pipe for reading normally blocks until some process opens it for writing, so
    // a reader that simply opened the path would hang here.
    EXPECT_EQ(value(fifo, "windows", "device"), "DEFAULT");
    EXPECT_EQ(keys(fifo, "windows"), "");
    // Writing must refuse the pipe too, instead of filling it or replacing it with a regular file.
    EXPECT_FALSE(WritePrivateProfileString("windows", "device", "PDF", fifo));
    EXPECT_FALSE(guard.stopAndReportHang()) << "the reader waited for a writer";
}

TEST(WritePrivateProfileString, ReplacesAddsAndRemovesKeepingOtherLines)
{
    testsupport::TempDir dir;
    auto file = dir.write("WIN.INI", "; mine\r\n[windows]\r\ndevice=PDF\r\n\r\n[Extensions]\r\n"
                                     "TXT = notepad.exe ^.txt\r\n\r\n[Last]\r\nx=1");
    // A replaced entry stays in its place and keeps the file's spelling of the key, TXT, but loses
    // the blanks around the equals sign.
    ASSERT_TRUE(WritePrivateProfileString("extensions", "txt", "varnolt.exe ^.txt", file));
    // A new key goes right after the section's last entry, before the empty line that parts it
    // from the next section.
    ASSERT_TRUE(WritePrivateProfileString("Extensions", "att", "varnolt.exe ^.att", file));
    // At this point the file still ends in "x=1" without a line end, so one has to be added before
    // the new section's header.
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", file));
    // No value removes the key; no key, as in the next call, removes the whole section with its
    // header.
    ASSERT_TRUE(WritePrivateProfileString("windows", "device", std::nullopt, file));
    ASSERT_TRUE(WritePrivateProfileString("Last", std::nullopt, std::nullopt, file));
    EXPECT_EQ(testsupport::readBytes(file), "; mine\r\n[windows]\r\n\r\n[Extensions]\r\nTXT=varnolt.exe ^.txt\r\n"
                                            "att=varnolt.exe ^.att\r\n\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(value(file, "Extensions", "ATT"), "varnolt.exe ^.att");
}

TEST(WritePrivateProfileString, KeepsTheLineEndsOfAFileWithCarriageReturnsOnly)
{
    testsupport::TempDir dir;
    auto file = dir.write("WIN.INI", "[windows]\rdevice=PDF\r[Extensions]\rtxt=notepad.exe ^.txt");
    // The last line has no end, so the writer must close it with the file's own carriage return
    // before it adds the entry.
    ASSERT_TRUE(WritePrivateProfileString("Extensions", "att", "varnolt.exe ^.att", file));
    ASSERT_TRUE(WritePrivateProfileString("windows", "device", "Printer", file));
    EXPECT_EQ(testsupport::readBytes(file),
              "[windows]\rdevice=Printer\r[Extensions]\rtxt=notepad.exe ^.txt\ratt=varnolt.exe ^.att\r");
    EXPECT_EQ(keys(file, "Extensions"), "txt\0att\0"s);
}

// An existing file keeps its own line ends; only a new one has none to follow and gets line feeds.
TEST(WritePrivateProfileString, MakesAMissingFileWithLineFeeds)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(WritePrivateProfileString("Extensions", "att", "varnolt.exe ^.att", dir / "win.ini"));
    EXPECT_EQ(testsupport::readBytes(dir / "win.ini"), "[Extensions]\natt=varnolt.exe ^.att\n");
}

TEST(WritePrivateProfileString, RefusesWhatWouldChangeTheFilesStructure)
{
    testsupport::TempDir dir;
    auto file = dir.write("WIN.INI", "[S]\nk=v\n");
    // Each of these would read back as something else: "a=b" would become key "a" with value
    // "b=v", ";k" a comment, "[k" the start of a section line, and a line break would split the
    // entry in two.
    struct Case {
        std::string_view section;
        std::optional<std::string_view> key, value;
    } cases[] = {
        {"S", "k", "v\n[Injected]\nx=y"},
        {"S", "k\r", "v"},
        {"S", "a=b", "v"},
        {"S", "", "v"},
        {"S", ";k", "v"},
        {"S", "[k", "v"},
        {"S]", "k", "v"},
        {"", "k", "v"},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file)) << c.section;
    EXPECT_EQ(testsupport::readBytes(file), "[S]\nk=v\n");
    // A missing file is created, but a missing folder makes the write fail.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir / "no such folder" / "x.ini"));
}

// Blanks around a name are not read back, so a name written with them is the
// name without them: it must find that section and key, not add a second one
// that no reader would see.
TEST(WritePrivateProfileString, NamesWithBlanksAroundThemFindTheirSectionAndKey)
{
    testsupport::TempDir dir;
    auto file = dir.write("WIN.INI", "[windows]\ndevice=PDF\n[Other]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString(" windows\t", "\tdevice ", "Printer", file));
    EXPECT_EQ(value(file, "windows", "device"), "Printer");
    EXPECT_EQ(keys(file, "windows"), "device\0"s);
    // Removing the only key leaves the section's header behind, as the final bytes show.
    ASSERT_TRUE(WritePrivateProfileString("windows", " device", std::nullopt, file));
    EXPECT_EQ(value(file, "windows", "device"), "DEFAULT");
    ASSERT_TRUE(WritePrivateProfileString(" other ", std::nullopt, std::nullopt, file));
    EXPECT_EQ(testsupport::readBytes(file), "[windows]\n");
}

// Many entries in one replacement of the file end as the same entries
// written one by one do, with what one call refuses left out.
TEST(WritePrivateProfileStrings, WritesWhatOneCallAfterAnotherWould)
{
    // "ATT" names the same key as "att", so it must replace an entry that the same call has just
    // added. The two refused entries stand between good ones to show that a refusal does not stop
    // the rest.
    const platform::ProfileEntries entries = {{"txt", "varnolt.exe ^.txt"}, {"[x", "refused"},
                                              {"att", "varnolt.exe ^.att"}, {"ATT", "again ^.ATT"},
                                              {"k", "v\n[Injected]\n"},     {"dat", "varnolt.exe ^.dat"}};
    const std::vector<bool> expected = {true, false, true, true, false, true};
    // The contents cover an empty file, a section in the middle with an entry to replace, a file
    // without the section, and one whose last line is unended, with all three kinds of line end.
    for (const char *content :
         {"", "; mine\r\n[windows]\r\ndevice=PDF\r\n\r\n[Extensions]\r\nTXT = n ^.txt\r\n\r\n[L]\r\nx=1",
          "[windows]\rdevice=PDF", "[extensions]\nold=1"}) {
        SCOPED_TRACE(content);
        testsupport::TempDir dir;
        const auto together = dir.write("together.ini", content);
        const auto oneByOne = dir.write("one-by-one.ini", content);
        // The answer holds one flag for each entry, in the order given.
        EXPECT_EQ(platform::WritePrivateProfileStrings("Extensions", entries, together), expected);
        for (const auto &[key, value] : entries)
            WritePrivateProfileString("Extensions", key, value, oneByOne);
        EXPECT_EQ(testsupport::readBytes(together), testsupport::readBytes(oneByOne));
    }
}

// When the file as a whole cannot be written, every entry is reported as refused, even those that
// are valid in themselves. The first path is a folder, the second lies in a folder that does not
// exist.
TEST(WritePrivateProfileStrings, AFileThatCannotBeWrittenTakesNone)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "folder.ini");
    EXPECT_EQ(platform::WritePrivateProfileStrings("S", {{"a", "1"}, {"b", "2"}}, dir / "folder.ini"),
              (std::vector<bool>{false, false}));
    EXPECT_EQ(platform::WritePrivateProfileStrings("S", {{"a", "1"}}, dir / "no such folder" / "x.ini"),
              (std::vector<bool>{false}));
}
