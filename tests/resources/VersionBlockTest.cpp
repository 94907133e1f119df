/*
 * Builds Varnolt's version block in memory and reads it back in two ways: as raw little-endian
 * words at known offsets, and through the lookups VerQueryValue and VerQueryValueText. The fixture
 * builds a fresh block for each test, so the damage tests can overwrite bytes without disturbing
 * the others. The first tests fix the layout, the next ones the values found by path, and the last
 * ones what happens with absent keys and broken lengths.
 */
#include "resources/version/VarnoltVersion.h"

#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::VerQueryValue;
using platform::VerQueryValueText;

namespace {

// Assembled byte by byte, so neither alignment nor the host's byte order matters: BD 04 EF FE
// gives 0xFEEF04BD. The top byte is widened to unsigned before the shift, since 0xFE << 24 does
// not fit an int.
std::uint32_t DWord(const void *at)
{
    const auto *b = static_cast<const std::uint8_t *>(at);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Little-endian like DWord, but by offset into the block. There is no range check: at + 1 must be
// inside the block.
std::uint16_t Word(const std::vector<std::uint8_t> &block, std::size_t at)
{
    return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

class VarnoltBlock : public testing::Test {
protected:
    std::vector<std::uint8_t> block = resources::BuildVersionBlock(resources::VarnoltVersion());
};

TEST_F(VarnoltBlock, HeaderIsThePeLayout)
{
    // The header and padded key take 40 bytes and the fixed part 52, which makes 92. Stopping here
    // on a shorter block keeps the reads below in range.
    ASSERT_GE(block.size(), 92u);
    EXPECT_EQ(Word(block, 0), block.size());
    EXPECT_EQ(Word(block, 2), 52) << "wValueLength: the size of VS_FIXEDFILEINFO";
    EXPECT_EQ(Word(block, 4), 0) << "wType: binary";
    const char16_t key[] = u"VS_VERSION_INFO";
    // std::size counts the closing zero too: 15 letters and the zero are 16 units, or 32 bytes
    // starting at offset 6.
    for (std::size_t i = 0; i < std::size(key); ++i)
        EXPECT_EQ(Word(block, 6 + 2 * i), key[i]) << i;
    // 6 + 32 bytes of key, aligned to 40.
    EXPECT_EQ(DWord(&block[40]), 0xFEEF04BDu);
}

TEST_F(VarnoltBlock, FixedPartRoundTrips)
{
    const void *value = nullptr;
    std::uint32_t length = 0;
    // The path of a single backslash names the root, whose value is the fixed part.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, 52u);
    const auto *fixed = static_cast<const std::uint8_t *>(value);
    EXPECT_EQ(DWord(fixed + 0), 0xFEEF04BDu);
    // A version is stored as two 32-bit halves with the major number in the upper word of the
    // first, so 1.0 is 0x00010000 and the .0.0 that follows is 0.
    EXPECT_EQ(DWord(fixed + 8), 0x00010000u) << "file version 1.0";
    EXPECT_EQ(DWord(fixed + 12), 0u) << "file version .0.0";
    EXPECT_EQ(DWord(fixed + 16), 0x00010000u) << "product version 1.0";
    EXPECT_EQ(DWord(fixed + 20), 0u);
    EXPECT_EQ(DWord(fixed + 32), 0x1u) << "VOS__WINDOWS16";
    EXPECT_EQ(DWord(fixed + 36), 0x1u) << "VFT_APP";
}

TEST_F(VarnoltBlock, TranslationNamesTheStringTable)
{
    const void *value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    const auto *bytes = static_cast<const std::uint8_t *>(value);
    // Named as the installer names it: bytes 1, 0, 3, 2 in lower-case hex.
    char name[64];
    // The value is two little-endian words, so swapping the bytes of each pair gives readable hex:
    // 09 04 E4 04 becomes 040904e4, the key of the string table.
    std::snprintf(name, sizeof name, "\\StringFileInfo\\%02x%02x%02x%02x\\FileVersion", bytes[1], bytes[0], bytes[3],
                  bytes[2]);
    EXPECT_STREQ(name, "\\StringFileInfo\\040904e4\\FileVersion");
    EXPECT_EQ(VerQueryValueText(block.data(), name), "1.0");
}

struct TextCase {
    const char *path;
    const char *text;
};

class VarnoltText : public VarnoltBlock, public testing::WithParamInterface<TextCase> { };

TEST_P(VarnoltText, RoundTrips) { EXPECT_EQ(VerQueryValueText(block.data(), GetParam().path), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Strings, VarnoltText,
                         testing::Values(TextCase{"\\StringFileInfo\\040904E4\\FileDescription", "Varnolt"},
                                         TextCase{"\\StringFileInfo\\040904E4\\FileVersion", "1.0"},
                                         TextCase{"\\StringFileInfo\\040904E4\\InternalName", "Varnolt"},
                                         TextCase{"\\StringFileInfo\\040904E4\\OriginalFilename", "varnolt"},
                                         TextCase{"\\StringFileInfo\\040904E4\\ProductName", "Varnolt"},
                                         TextCase{"\\StringFileInfo\\040904E4\\ProductVersion", "1.0"},
                                         TextCase{"\\StringFileInfo\\040904E4\\CompanyName", "Varnolt developers"},
                                         // Keys match without regard to case, and without the leading backslash.
                                         TextCase{"StringFileInfo\\040904e4\\fileversion", "1.0"}));

TEST_F(VarnoltBlock, TextLengthCountsUnitsWithTheZero)
{
    const void *value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
    // Three characters and the zero are four units of two bytes each, hence the eight bytes
    // compared below.
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::memcmp(value, u"1.0", 8), 0);
}

TEST_F(VarnoltBlock, MissingKeysAreNotFound)
{
    // In turn: a string that is absent, a known string in an unknown table, a mere beginning of a
    // table's key, a path going on below a value, and an unknown first key.
    for (const char *path : {"\\StringFileInfo\\040904E4\\Comments", "\\StringFileInfo\\04090000\\FileVersion",
                             "\\StringFileInfo\\0409", "\\VarFileInfo\\Translation\\More", "\\Nothing"}) {
        const void *value = nullptr;
        std::uint32_t length = 0;
        EXPECT_FALSE(VerQueryValue(block.data(), path, &value, &length)) << path;
        EXPECT_FALSE(VerQueryValueText(block.data(), path)) << path;
    }
}

TEST_F(VarnoltBlock, BinaryValuesAreNoText)
{
    // The key exists and VerQueryValue finds its four bytes. Being binary, they are refused as
    // text.
    EXPECT_FALSE(VerQueryValueText(block.data(), "\\VarFileInfo\\Translation"));
}

// Damaged blocks: lookups fail or stay inside the block, never read past it.
struct Damage {
    const char *name;
    // Offset 0 is the root's own length, 2 the length of its value, and 92 the length of the first
    // child, which follows the fixed part.
    std::size_t offset;
    std::uint16_t word;
};

class DamagedBlock : public VarnoltBlock, public testing::WithParamInterface<Damage> { };

TEST_P(DamagedBlock, LookupsStayInside)
{
    block[GetParam().offset] = static_cast<std::uint8_t>(GetParam().word & 0xFF);
    block[GetParam().offset + 1] = static_cast<std::uint8_t>(GetParam().word >> 8);
    // A copy exactly as long as the damaged root claims, so sanitizers see overreads.
    const std::size_t claimed = std::min<std::size_t>(Word(block, 0), block.size());
    // RootTooShort leaves 5 bytes here. Damage elsewhere leaves the root's length alone and so
    // keeps the whole block; the minimum above keeps a larger claim from running the end iterator
    // past the block.
    std::vector<std::uint8_t> copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(claimed));
    copy.shrink_to_fit();
    const auto text = VerQueryValueText(copy.data(), "\\StringFileInfo\\040904E4\\ProductVersion");
    // Finding nothing is a valid outcome. A text that is found may be cut, but not be longer than
    // the three characters of "1.0".
    if (text) {
        EXPECT_LE(text->size(), 3u);
    }
    const void *value = nullptr;
    std::uint32_t length = 0;
    if (VerQueryValue(copy.data(), "\\VarFileInfo\\Translation", &value, &length)) {
        EXPECT_LE(static_cast<const std::uint8_t *>(value) + length, copy.data() + copy.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBlock,
                         testing::Values(Damage{"RootTooShort", 0, 5}, Damage{"RootHalf", 0, 200},
                                         Damage{"RootKeyCut", 0, 20}, Damage{"FixedTooLong", 2, 0xFFFF},
                                         Damage{"StringFileInfoZero", 92, 0}, Damage{"StringFileInfoHuge", 92, 0xFFF0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VersionBlock, NoBlockNoValue)
{
    EXPECT_FALSE(VerQueryValue(nullptr, "\\", nullptr, nullptr));
    // These eight bytes claim a root length of zero.
    const std::uint8_t zeros[8] = {};
    EXPECT_FALSE(VerQueryValue(zeros, "\\", nullptr, nullptr));
}

} // namespace
