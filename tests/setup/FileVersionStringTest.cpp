/*
 * Writes small PE and NE programs to a temporary directory and checks the text fileVersionString
 * reads from them. The translation chooses the string table, 040904E4 serves where there is none,
 * and whatever cannot be found gives an empty text.
 */
#include "setup/FileVersionString.h"

#include "tests/resources/ExecutableFixtures.h"
#include "tests/setup/FileVersionFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using setup::fileVersionString;
using versionfixtures::Program;

TEST(FileVersionString, TheTableTheTranslationNames)
{
    testsupport::TempDir dir;
    // The translation 0x04B00407 has language 0407 in its low half and code page 04B0 in its high
    // half, and the table's name puts the language first: 040704B0. A translation that names a
    // missing table gives an empty text, even though the table 040904E4 is there to fall back on.
    const struct {
        const char *name;
        std::string file;
        const char *version;
    } cases[] = {
        {"U.S. English, Multilingual", Program("1.2.3"), "1.2.3"},
        {"German, Unicode, named in capitals", Program("4.5", "040704B0", 0x04B00407), "4.5"},
        {"named in small letters", Program("4.6", "040704b0", 0x04B00407), "4.6"},
        {"no translation: 040904E4", Program("7.0", "040904E4", 0, false), "7.0"},
        {"no translation, other table", Program("7.1", "040704B0", 0, false), ""},
        {"translation to a missing table", Program("8.0", "040904E4", 0x04B00407), ""},
        {"empty text", Program(""), ""},
        {"no version block", "just text", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileVersionString(dir.write("FILE.EXE", c.file).string()), c.version);
    }
    EXPECT_EQ(fileVersionString((dir / "MISSING.EXE").string()), "");
}

TEST(FileVersionString, SixteenBitProgram)
{
    testsupport::TempDir dir;
    const fixtures::Bytes ne = fixtures::MakeNe(fixtures::MakeNarrowBlock());
    const auto file = dir.write("OLD.EXE", std::string(ne.begin(), ne.end()));
    EXPECT_EQ(fileVersionString(file.string()), "3.10");
}
