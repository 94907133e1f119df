/*
 * Checks that a normal result passes through unchanged, and that an exception becomes a message
 * and the result -1.
 */
#include "shell/GuardedRun.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GuardedRun, AnEscapingExceptionIsShownAndGivesMinusOne)
{
    platform::testhook::Recorder boxes;
    EXPECT_EQ(GuardedRun([] { return 0; }), 0);
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_EQ(GuardedRun([]() -> int { throw std::runtime_error("Window creation failed."); }), -1);
    // The recorder lists beeps and boxes together in order: first the beep, then the box with the
    // exception's text, which has no owner window.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].beep, platform::Beep::Exclamation);
    EXPECT_EQ(boxes.shown[1].text, "Window creation failed.");
    EXPECT_EQ(boxes.shown[1].caption, "Varnolt Start-Up Exception");
    EXPECT_EQ(boxes.shown[1].icon, platform::Icon::None);
    EXPECT_EQ(boxes.shown[1].buttons, platform::Buttons::Ok);
    EXPECT_EQ(boxes.shown[1].owner, nullptr);
}
