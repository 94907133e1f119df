/*
 * Checks the keystream against its recurrence, and that transforming a script twice gives it back.
 */
#include "setup/ScriptCipher.h"

#include <gtest/gtest.h>

using namespace setup;

TEST(ScriptKeystream, AdvancesBeforeTheFirstByte)
{
    std::uint32_t state = scriptSeed;
    ScriptKeystream keystream;
    for (int i = 0; i < 4; ++i) {
        // Unsigned arithmetic wraps at 32 bits; only the low byte of the new state is the key
        // byte.
        state = state * scriptMultiplier + scriptIncrement;
        EXPECT_EQ(keystream.next(), state % 256) << i;
    }
}

TEST(TransformScript, IsItsOwnInverseAndKeepsLineEnds)
{
    const std::string plain = "[Application]\r\nName=Varnolt\n";
    const std::string enciphered = transformScript(plain);
    EXPECT_NE(enciphered, plain);
    EXPECT_EQ(enciphered.size(), plain.size());
    EXPECT_EQ(transformScript(enciphered), plain);
}
