/*
 * Checks the texts that LoadString returns for resource numbers. It returns an optional view, so
 * each test first makes sure that a text exists and then looks inside it. Fields splits the packed
 * texts at their bars, so that two strings can be compared field by field.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using resources::LoadString;

namespace {

// A text with n bars gives n + 1 fields: "a||b" gives "a", "" and "b", and an empty text gives one
// empty field. For the last field bar is npos, and substr cuts the oversized count at the end of
// the text.
std::vector<std::string> Fields(std::string_view text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        fields.emplace_back(text.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

TEST(StringTable, IndicatorTextsAndBlanksPairUp)
{
    const auto texts = LoadString(resources::IndicatorTexts);
    const auto blanks = LoadString(resources::IndicatorBlanks);
    ASSERT_TRUE(texts && blanks);
    const auto textFields = Fields(*texts);
    const auto blankFields = Fields(*blanks);
    ASSERT_EQ(textFields.size(), 6u);
    ASSERT_EQ(blankFields.size(), textFields.size());
    for (std::size_t i = 0; i < textFields.size(); ++i) {
        // Each blank has one space for each character of its text, so "CAPS" pairs with four
        // spaces.
        EXPECT_EQ(blankFields[i].size(), textFields[i].size()) << textFields[i];
        EXPECT_EQ(blankFields[i].find_first_not_of(' '), std::string::npos) << i;
    }
    // The status bar asks for the second to fifth fields.
    EXPECT_EQ(std::vector<std::string>(textFields.begin() + 1, textFields.begin() + 5),
              (std::vector<std::string>{"CAPS", "NUM", "SCRL", "OVR"}));
}

TEST(StringTable, NumbersWithoutStrings)
{
    // A number without a string gives no value at all, which differs from an empty string.
    for (int id : {0, 1, 100, int{SC_SCREENSAVE}, 32000, 32001, 32009, 24340, -1})
        EXPECT_FALSE(LoadString(id).has_value()) << id;
}

TEST(StringTable, PrintErrorReasonsFillTheFormat)
{
    const auto format = LoadString(resources::PrintErrorFormat);
    ASSERT_TRUE(format);
    const auto first = format->find("%s");
    ASSERT_NE(first, std::string_view::npos);
    // The search resumes two characters on, past the first marker, so that one is not found twice.
    EXPECT_NE(format->find("%s", first + 2), std::string_view::npos);
    for (int id = resources::PrintErrorGeneral; id <= resources::PrintErrorMemory; ++id) {
        const auto reason = LoadString(id);
        ASSERT_TRUE(reason) << id;
        // The format ends the sentence itself.
        EXPECT_NE(reason->back(), '.') << id;
    }
}

} // namespace
