/*
 * Reads the version block out of the built program file and compares its texts and its fixed
 * numeric part with the expected version. The size must be asked for first, because the buffer
 * that receives the block is made from it.
 */
#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The installer compares version texts of installed programs; the built
// program must carry its own.
TEST(ProgramVersion, TheProgramCarriesItsVersionBlock)
{
    const std::uint32_t size = platform::GetFileVersionInfoSize(VARNOLT_PROGRAM);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(platform::GetFileVersionInfo(VARNOLT_PROGRAM, size, block.data()));

    const struct {
        const char *key;
        const char *value;
    } texts[] = {
        {"FileDescription", "Varnolt"},  {"FileVersion", "1.0"},     {"InternalName", "Varnolt"},
        {"OriginalFilename", "varnolt"}, {"ProductName", "Varnolt"}, {"ProductVersion", "1.0"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(platform::VerQueryValueText(block.data(), std::string("\\StringFileInfo\\040904E4\\") + t.key),
                  t.value)
            << t.key;

    const void *fixed = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(platform::VerQueryValue(block.data(), "\\", &fixed, &length));
    ASSERT_GE(length, 52u);
    // Thirteen words of four bytes make the 52 bytes required above, so the copy stays within the
    // length reported. Copying also avoids reading words through a pointer whose alignment is not
    // known.
    std::uint32_t words[13];
    std::memcpy(words, fixed, sizeof words);
    EXPECT_EQ(words[0], 0xFEEF04BDu);
    // The high half is the major number and the low half the minor one, so 0x00010000 reads as
    // 1.0.
    EXPECT_EQ(words[2], 0x00010000u) << "file version 1.0";
    EXPECT_EQ(words[3], 0u) << "file version .0.0";
    EXPECT_EQ(words[4], 0x00010000u) << "product version 1.0";
    EXPECT_EQ(words[8], 0x1u) << "16-bit Windows";
    EXPECT_EQ(words[9], 0x1u) << "an application";
}
