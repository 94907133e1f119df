/*
 * Checks the small text helpers behind the script readers: splitting at commas, reading numbers
 * and dropping a final separator.
 */
#include "setup/ScriptFields.h"

#include <gtest/gtest.h>

#include <vector>

using namespace setup;

TEST(SplitFields, TakesFieldsAsStrtokDoes)
{
    using Fields = std::vector<std::string_view>;
    // Runs of commas count as one and outer commas vanish, so no field is ever empty; blanks are
    // kept.
    struct Case {
        std::string_view value;
        Fields fields;
    } cases[] = {
        {"", {}},
        {",,,", {}},
        {"Program", {"Program"}},
        {"Program,2,P", {"Program", "2", "P"}},
        {"desc,,P", {"desc", "P"}},
        {",,desc,", {"desc"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitFields(c.value), c.fields) << c.value;
}

TEST(ToLong32, ConvertsAsStrtolWithA32BitLong)
{
    // Values out of range stop at the nearest limit, so 2147483648 gives 2147483647. Text without
    // leading digits gives 0, as does a sign parted from its number.
    struct Case {
        std::string_view text;
        std::int32_t number;
    } cases[] = {
        {"1000000", 1000000},
        {" \t\r\n+42x", 42},
        {"-17", -17},
        {"P", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toLong32(c.text), c.number) << c.text;
}

TEST(WithoutTrailingSeparator, RemovesOneOnly)
{
    EXPECT_EQ(withoutTrailingSeparator("C:\\VARNOLT\\\\"), "C:\\VARNOLT\\");
    EXPECT_EQ(withoutTrailingSeparator("C:\\"), "C:");
    EXPECT_EQ(withoutTrailingSeparator("~/forms/"), "~/forms");
    EXPECT_EQ(withoutTrailingSeparator("BIN"), "BIN");
    EXPECT_EQ(withoutTrailingSeparator(""), "");
}
