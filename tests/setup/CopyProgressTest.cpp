#include "setup/CopyProgress.h"

#include <gtest/gtest.h>

using setup::copyProgressPercent;

TEST(CopyProgress, PercentOfTheSpaceRequired)
{
    const struct {
        std::uint32_t copied, required;
        int percent;
    } cases[] = {
        {0, 1000000, 0},
        {9999, 1000000, 0},
        {500000, 1000000, 50},
        {999999, 1000000, 99}, // truncated, not rounded
        {1000000, 1000000, 100},
        {3000, 1000, 300},             // not limited to 100
        {0xFFFFFFFF, 0xFFFFFFFF, 100}, // unsigned, whatever the top bit
        {0x80000000, 0xFFFFFFFF, 50},
        {0xFFFFFFFF, 1, 32767}, // more than the percentage holds
        {327, 1, 32700},
        {0, 0, 100}, // nothing required
        {5, 0, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.copied << " of " << c.required);
        EXPECT_EQ(copyProgressPercent(c.copied, c.required), c.percent);
    }
}
