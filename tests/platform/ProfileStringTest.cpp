#include "platform/ProfileString.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using namespace std::string_literals;

namespace {

std::string value(const std::filesystem::path &file, std::string_view section, std::string_view key,
                  std::string_view fallback = "DEFAULT", std::size_t room = 100)
{
    std::string result;
    std::size_t copied = GetPrivateProfileString(section, key, fallback, result, room, file);
    EXPECT_EQ(copied, result.size());
    return result;
}

std::string keys(const std::filesystem::path &file, std::string_view section, std::size_t room = 100)
{
    std::string result;
    std::size_t copied = GetPrivateProfileString(section, std::nullopt, "unused", result, room, file);
    EXPECT_EQ(copied, result.size());
    return result;
}

const char *const sample =
    "; a comment=not an entry\n"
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

TEST(GetPrivateProfileString, ListsKeyNamesInFileOrderOnce)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", sample);
    EXPECT_EQ(keys(file, "APPLICATION"), "Name\0Group Description\0Empty\0Quoted\0"s);
    EXPECT_EQ(keys(file, "Other"), "A\0"s);
    EXPECT_EQ(keys(file, "Missing"), "");
}

TEST(GetPrivateProfileString, AnyLineEndReadsAlike)
{
    testsupport::TempDir dir;
    for (std::string eol : {"\n", "\r\n", "\r\r\n"}) {
        auto file = dir.write("SETUP.INI", "[S]" + eol + "Key=Value" + eol + "Next=2" + eol);
        EXPECT_EQ(value(file, "S", "Key"), "Value");
        EXPECT_EQ(keys(file, "S"), "Key\0Next\0"s);
    }
    auto unended = dir.write("SETUP.INI", "[S]\nKey=last line without end");
    EXPECT_EQ(value(unended, "S", "Key"), "last line without end");
}

TEST(GetPrivateProfileString, CutsValuesAndDefaultsToRoomLessOne)
{
    testsupport::TempDir dir;
    auto file = dir.write("SETUP.INI", "[S]\nKey=abcdef\n");
    struct Case {
        std::string_view key;
        std::size_t room;
        std::string_view expected;
    } cases[] = {
        {"Key", 7, "abcdef"}, {"Key", 6, "abcde"}, {"Key", 1, ""}, {"Key", 0, ""},
        {"None", 4, "DEF"},   {"None", 8, "DEFAULT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(file, "S", c.key, "DEFAULT", c.room), c.expected) << c.key << " " << c.room;
}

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
        {8, "alpha\0"s},
        {7, "alpha"s},
        {2, ""s},
        {1, ""s},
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

TEST(WritePrivateProfileString, ReplacesAddsAndRemovesKeepingOtherLines)
{
    testsupport::TempDir dir;
    auto file = dir.write("WIN.INI", "; mine\r\n[windows]\r\ndevice=PDF\r\n\r\n[Extensions]\r\n"
                                     "TXT = notepad.exe ^.txt\r\n\r\n[Last]\r\nx=1");
    ASSERT_TRUE(WritePrivateProfileString("extensions", "txt", "varnolt.exe ^.txt", file));
    ASSERT_TRUE(WritePrivateProfileString("Extensions", "att", "varnolt.exe ^.att", file));
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", file));
    ASSERT_TRUE(WritePrivateProfileString("windows", "device", std::nullopt, file));
    ASSERT_TRUE(WritePrivateProfileString("Last", std::nullopt, std::nullopt, file));
    EXPECT_EQ(testsupport::readBytes(file),
              "; mine\r\n[windows]\r\n\r\n[Extensions]\r\nTXT=varnolt.exe ^.txt\r\n"
              "att=varnolt.exe ^.att\r\n\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(value(file, "Extensions", "ATT"), "varnolt.exe ^.att");
}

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
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir / "no such folder" / "x.ini"));
}
