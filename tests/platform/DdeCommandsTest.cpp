/*
 * Checks the parser of DDE execute strings against results written out by hand, against malformed
 * text, and against the function that prepares one argument. The parser gives a list of commands,
 * each a name with its arguments, or nothing where the text is malformed. The argument function is
 * mostly tested through the parser: a value is set into a command and must come back unchanged.
 */
#include "platform/DdeCommands.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::string_literals;

namespace {

using Commands = std::vector<DdeCommand>;

} // namespace

TEST(ParseDdeCommands, ReadsCommandsAsProgramManagerDoes)
{
    // The text is a std::string so that the case with a zero byte keeps what follows it; reading
    // ends at that byte, so [B(y)] gives no command.
    struct Case {
        std::string text;
        Commands expected;
    } cases[] = {
        {"[CreateGroup(Varnolt)]", {{"CreateGroup", {"Varnolt"}}}},
        {"[CreateGroup(Varnolt)][AddItem(C:\\V/A.EXE,Forms,C:\\V/A.EXE)]",
         {{"CreateGroup", {"Varnolt"}}, {"AddItem", {"C:\\V/A.EXE", "Forms", "C:\\V/A.EXE"}}}},
        // Unquoted, a comma separates: the description splits, as in Program Manager.
        {"[AddItem(A.EXE,Forms, Letters,A.EXE)]", {{"AddItem", {"A.EXE", "Forms", " Letters", "A.EXE"}}}},
        {"[AddItem(A.EXE,,)]", {{"AddItem", {"A.EXE", "", ""}}}},
        {"[ShowGroup]", {{"ShowGroup", {}}}},
        {" [A(x)]\r\n [B(y)] ", {{"A", {"x"}}, {"B", {"y"}}}},
        {"[A(\"a, (b) [c]\",\"say \"\"hi\"\"\")]", {{"A", {"a, (b) [c]", "say \"hi\""}}}},
        {"[A(x)]\0[B(y)]"s, {{"A", {"x"}}}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseDdeCommands(c.text);
        // Empty text passes here too: it is an empty list, not a refusal.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(ParseDdeCommands, RefusesMalformedText)
{
    // One good command does not save the rest: "[A(x)] junk" is refused whole.
    for (std::string text : {"CreateGroup(x)", "[CreateGroup(x)", "[CreateGroup(x]", "[(x)]", "[A(\"open)]",
                             "[A(\"x\"y)]", "[A(x)] junk", "[A(x))]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDdeCommands(text));
    }
}

TEST(DdeCommandArgument, PlainValuesStandAsTheyAreAndOthersReadBack)
{
    EXPECT_EQ(DdeCommandArgument("C:\\FORMS/VARNOLT.EXE"), "C:\\FORMS/VARNOLT.EXE");
    EXPECT_EQ(DdeCommandArgument("Varnolt Forms"), "Varnolt Forms");
    EXPECT_EQ(DdeCommandArgument(""), "");

    for (std::string value :
         {"a,b", "Help (English)", ")][AddItem(/bin/sh,x,y)]", "\"", "say \"\"", "[x]", "new\nline", "100%"}) {
        SCOPED_TRACE(value);
        // The second argument shows that the value neither ends early nor swallows what follows
        // it.
        const auto parsed = ParseDdeCommands("[A(" + DdeCommandArgument(value) + ",next)]");
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, (Commands{{"A", {value, "next"}}}));
    }
}
