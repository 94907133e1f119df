/*
 * Checks the frame's rectangle for three desktop sizes: 640 / 1.3 gives a width of 492, and (640 -
 * 492) / 2 a left edge of 74.
 */
#include "shell/FrameGeometry.h"

#include <gtest/gtest.h>

TEST(FrameGeometry, CentredAtOneOverOnePointThreeOfTheDesktop)
{
    struct Case {
        int sw, sh;
        QRect frame;
    } cases[] = {
        {640, 480, QRect(74, 55, 492, 369)},
        {800, 600, QRect(92, 69, 615, 461)},
        {1024, 768, QRect(118, 89, 787, 590)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InitialFrameRect(QRect(0, 0, c.sw, c.sh)), c.frame) << c.sw << "x" << c.sh;
}
