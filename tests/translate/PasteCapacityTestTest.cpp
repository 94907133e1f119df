/*
 * Checks at its edges which text lengths the paste capacity test lets in.
 */
#include "translate/PasteCapacityTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct PasteCase {
    std::size_t length;
    bool accepted;
};

TEST(PasteCapacityTest, AcceptsUpToTheCountedCapacity)
{
    // 29,999 characters still fit and 30,000 do not, which pins the limit from both sides.
    const PasteCase cases[] = {
        {0, true},
        {29999, true},
        {30000, false},
    };
    for (const PasteCase &c : cases) {
        const std::string text(c.length, 'x');
        EXPECT_EQ(translate::PasteCapacityTest(text), c.accepted) << c.length << " characters";
    }
}

} // namespace
