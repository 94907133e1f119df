/*
 * Checks the writing of desktop entries, largely by round trip: what the platform functions write
 * is read back by the separate reader in testsupport and must equal what went in. One list of
 * awkward strings goes through both the plain value and the Exec line. The other tests fix exact
 * output: when an argument is quoted, what a file stem looks like, and the bytes of a whole file.
 */
#include "platform/DesktopEntry.h"

#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::string_literals;

namespace {

// Each awkward string carries something that an entry, an Exec line or a DDE command could take
// for syntax, such as line breaks, field codes, quotes, backslashes or outer blanks.
const std::string hostile[] = {
    "Varnolt Forms",
    "Forms, Letters and (more)",
    ")][AddItem(/bin/sh,evil,x)]",
    "two\nlines\nExec=/bin/sh",
    "CR\rand tab\tinside",
    "100% %f %u %%",
    "\"double\" and 'single' quotes",
    "back\\slash \\\\ and \\n written",
    "$HOME `id` $(id) ; | & > < ~ * ? #",
    " leading and trailing blanks ",
    "[Desktop Entry]",
    "",
};

} // namespace

TEST(DesktopEntryValue, ReadsBackAsWritten)
{
    for (const std::string &text : hostile) {
        SCOPED_TRACE(text);
        const std::string value = DesktopEntryValue(text);
        // A raw line break would end the entry there: in "two\nlines\nExec=/bin/sh" the last part
        // would become an Exec entry of its own.
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
        EXPECT_NE(value.front(), ' ');
        EXPECT_EQ(testsupport::unescapeString(value), text);
    }
}

TEST(DesktopEntryValue, LeavesOutWhatTheFormatCannotHold)
{
    // Only the control byte itself goes; the "[0m" after the escape byte is ordinary text and
    // stays.
    EXPECT_EQ(DesktopEntryValue("bell\a and escape\x1b[0m end\x7f"), "bell and escape[0m end");
}

TEST(DesktopEntryExec, RunsExactlyTheArgumentsGiven)
{
    for (const std::string &text : hostile) {
        // The text is tried both inside the program's path and as a whole argument, so the empty
        // string is also tried as an empty argument.
        const std::vector<std::string> arguments = {"/home/u/" + text + "/PROG.EXE", text};
        SCOPED_TRACE(text);
        const std::optional<std::string> exec = DesktopEntryExec(arguments, "%f");
        ASSERT_TRUE(exec);
        EXPECT_EQ(exec->find_first_of("\r\n"), std::string::npos);
        const std::optional<testsupport::ExecLine> read = testsupport::parseExec(*exec);
        ASSERT_TRUE(read) << *exec;
        EXPECT_EQ(read->arguments, arguments);
        // Only the code passed in may count as one; the "%f" inside a hostile string must come
        // back as part of its argument.
        EXPECT_EQ(read->fieldCodes, std::vector<std::string>{"%f"});
    }
}

// Launchers that split Exec at blanks (Debian's xdg-open without a desktop)
// take a quote as part of the program's name.
TEST(DesktopEntryExec, QuotesOnlyWhatHoldsAReservedCharacter)
{
    // Two layers of escaping meet in a$b: quoting makes it "a\$b", then the value's own escaping
    // doubles the backslash to "a\\$b". A percent sign is doubled but needs no quotes.
    struct Case {
        std::vector<std::string> arguments;
        std::string exec;
    } cases[] = {
        {{"/home/u/VARNOLT/VARNOLT"}, "/home/u/VARNOLT/VARNOLT %f"},
        {{"/opt/v-1.0/run_it+now=yes,ok"}, "/opt/v-1.0/run_it+now=yes,ok %f"},
        {{"/home/u/100%/V"}, "/home/u/100%%/V %f"},
        {{"/home/u/My Forms/V"}, "\"/home/u/My Forms/V\" %f"},
        {{"/home/u/~x/V", "a$b"}, "\"/home/u/~x/V\" \"a\\\\$b\" %f"},
        {{"/bin/echo", ""}, "/bin/echo \"\" %f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(DesktopEntryExec(c.arguments, "%f"), c.exec);
    }
}

TEST(DesktopEntryExec, RefusesWhatItCannotRunExactly)
{
    // Where DesktopEntryValue drops a character it cannot hold, this refuses, since a path without
    // its bell would name another program. An empty list has no program to run.
    EXPECT_FALSE(DesktopEntryExec({}));
    EXPECT_FALSE(DesktopEntryExec({"/home/u/bell\a/PROG"}));
    EXPECT_FALSE(DesktopEntryExec({"/bin/true", "zero\0byte"s}));
}

TEST(DesktopFileStem, StaysAFileNameAndKeepsNamesApart)
{
    struct Case {
        std::string name, readable;
    } cases[] = {
        {"Varnolt", "Varnolt"},
        {"Varnolt Forms", "Varnolt_Forms"},
        {"../../etc", "______etc"},
        {"a/b", "a_b"},
        {"..", "__"},
        {"", ""},
        {std::string(40, 'x'), std::string(32, 'x')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = DesktopFileStem(c.name);
        // The stem is the readable part, a hyphen and eight more characters, so "a/b" gives 3 + 9
        // = 12. The readable part is cut at 32 characters, and what a name may not hold becomes an
        // underscore.
        ASSERT_EQ(stem.size(), c.readable.size() + 9);
        EXPECT_EQ(stem.substr(0, c.readable.size() + 1), c.readable + "-");
        EXPECT_EQ(stem.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
                  std::string::npos);
    }
    // Both names read a_b, so only the last eight characters can tell them apart. The third pair
    // differs in its 40th character, past the 32 that are kept.
    EXPECT_NE(DesktopFileStem("a/b"), DesktopFileStem("a_b"));
    EXPECT_NE(DesktopFileStem("a b"), DesktopFileStem("a.b"));
    EXPECT_NE(DesktopFileStem(std::string(40, 'x')), DesktopFileStem(std::string(39, 'x') + "y"));
}

TEST(WriteDesktopEntry, WritesOneGroupAndRefusesLineBreaks)
{
    testsupport::TempDir dir;
    const auto file = dir / "a.desktop";
    ASSERT_TRUE(WriteDesktopEntry(file, {{"Type", "Application"}, {"Name", DesktopEntryValue("A\nB")}}));
    EXPECT_EQ(testsupport::readBytes(file), "[Desktop Entry]\nType=Application\nName=A\\nB\n");

    const auto refused = dir / "b.desktop";
    // The writer does not escape for its caller: a raw line break in a key or a value makes it
    // refuse, and no file is left behind.
    EXPECT_FALSE(WriteDesktopEntry(refused, {{"Name", "A\nExec=/bin/sh"}}));
    EXPECT_FALSE(WriteDesktopEntry(refused, {{"Exec=x\nName", "A"}}));
    EXPECT_FALSE(std::filesystem::exists(refused));
}
