/*
 * Checks how a printer's device line is split at its commas, and how such a line is compared with
 * three known names. Both tests pass literal strings straight to the functions, so neither needs a
 * printer or a profile.
 */
#include "shell/PrinterDeviceLine.h"

#include <gtest/gtest.h>

TEST(PrinterDeviceLine, SplitsAtCommasAndTheLastPartIsTheOutput)
{
    // With four parts the third is passed over: "HP,HPPCL,LPT1:,FILE:" gives the output "FILE:".
    // With two parts the output stays empty instead of repeating the driver.
    struct Case {
        const char *value;
        const char *device, *driver, *output;
        int parts;
    } cases[] = {
        {"HP LaserJet,HPPCL,LPT1:", "HP LaserJet", "HPPCL", "LPT1:", 3},
        {"HP,HPPCL,LPT1:,FILE:", "HP", "HPPCL", "FILE:", 4},
        {"HP,HPPCL", "HP", "HPPCL", "", 2},
        {"HP", "HP", "", "", 1},
        {",,", "", "", "", 3},
    };
    for (const Case &c : cases) {
        const PrinterDeviceLine line = SplitDeviceLine(c.value);
        EXPECT_EQ(line.device, c.device) << c.value;
        EXPECT_EQ(line.driver, c.driver) << c.value;
        EXPECT_EQ(line.output, c.output) << c.value;
        EXPECT_EQ(line.parts, c.parts) << c.value;
    }
}

TEST(PrinterDeviceLine, MatchesOnlyAllThreeExactly)
{
    EXPECT_TRUE(DeviceLineNames("PDF,pdf,/tmp/out.pdf", "PDF", "pdf", "/tmp/out.pdf"));
    EXPECT_FALSE(DeviceLineNames("PDF,pdf,/tmp/other.pdf", "PDF", "pdf", "/tmp/out.pdf")) << "another port";
    EXPECT_FALSE(DeviceLineNames("pdf,pdf,/tmp/out.pdf", "PDF", "pdf", "/tmp/out.pdf")) << "case counts";
    // The output asked for is empty, just as a two-part split leaves it, so it is the count of
    // parts that must refuse this line.
    EXPECT_FALSE(DeviceLineNames("PDF,pdf", "PDF", "pdf", "")) << "fewer than three parts";
}
