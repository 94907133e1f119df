/*
 * Checks that a version block can be found inside files of several formats: linked programs, ELF,
 * PE and NE images made by the fixtures, and files that carry none. ReadBlock goes through the two
 * calls in their required order, size first and then the copy, and VarnoltBlock gives the bytes
 * that have to come out. The made files live in a temporary directory of each test. Lookups on the
 * result show that the extracted bytes are usable as a block.
 */
#include "platform/VersionInfo.h"

#include "ExecutableFixtures.h"
#include "resources/version/VarnoltVersion.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string_view>

using platform::GetFileVersionInfo;
using platform::GetFileVersionInfoSize;
using platform::VerQueryValue;
using platform::VerQueryValueText;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The size has to be asked first because it sets the buffer's length. No block and a failed copy
// both come back as an empty vector, so callers test just for that.
Bytes ReadBlock(const std::filesystem::path &file)
{
    const std::uint32_t size = GetFileVersionInfoSize(file);
    if (size == 0)
        return {};
    Bytes block(size, 0);
    if (!GetFileVersionInfo(file, size, block.data()))
        return {};
    return block;
}

// The view is made with an explicit length, so the zero bytes of an image are written too instead
// of ending it.
std::filesystem::path Write(const testsupport::TempDir &dir, std::string_view name, const Bytes &bytes)
{
    return dir.write(name, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

const Bytes &VarnoltBlock()
{
    // Built at the first call and then shared by the tests of this program, as a constant.
    static const Bytes block = resources::BuildVersionBlock(resources::VarnoltVersion());
    return block;
}

class LinkedProgram : public testing::TestWithParam<const char *> { };

TEST_P(LinkedProgram, CarriesVarnoltsBlock)
{
    const Bytes block = ReadBlock(GetParam());
    ASSERT_FALSE(block.empty()) << GetParam();
    EXPECT_EQ(block, VarnoltBlock());
    EXPECT_EQ(VerQueryValueText(block.data(), "\\StringFileInfo\\040904E4\\FileVersion"), "1.0");

    const void *value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, 52u);
    const auto *fixed = static_cast<const std::uint8_t *>(value);
    // Bytes 8 to 23 are four 32-bit values, two for the file version and two for the product
    // version. In little-endian order 0, 0, 1, 0 is 0x00010000, or 1.0.
    const Bytes fileAndProductVersion(fixed + 8, fixed + 24);
    EXPECT_EQ(fileAndProductVersion, (Bytes{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0})) << "1.0.0.0 twice";
}

// The second probe is linked with unreferenced sections dropped.
INSTANTIATE_TEST_SUITE_P(Probes, LinkedProgram, testing::Values(VERSION_PROBE, VERSION_PROBE_GC));

TEST(VersionInfo, FilesWithoutABlock)
{
    testsupport::TempDir dir;
    // Its first 200 bytes make the cut-elf case: the start of a program that does carry a block,
    // without the rest.
    const std::string probe = testsupport::readBytes(VERSION_PROBE);
    const std::vector<std::filesystem::path> files{
        PLAIN_EXECUTABLE,
        dir / "missing",
        dir.write("empty", ""),
        dir.write("text.txt", "name=value&other=thing\r\n"),
        dir.write("cut-elf", probe.substr(0, 200)),
        dir.write("mz-only", "MZ"),
        dir.path(),
    };
    for (const auto &file : files) {
        EXPECT_EQ(GetFileVersionInfoSize(file), 0u) << file;
        // The filling makes a write visible: after a failed call each of the 64 bytes must still
        // be 0xAA.
        Bytes block(64, 0xAA);
        EXPECT_FALSE(GetFileVersionInfo(file, 64, block.data())) << file;
        EXPECT_EQ(block, Bytes(64, 0xAA)) << file;
    }
}

TEST(VersionInfo, ElfWithTheSectionUnderAnotherName)
{
    testsupport::TempDir dir;
    // The block itself is intact, so this shows that the section is chosen by its name and not by
    // its contents.
    const auto file = Write(dir, "other", fixtures::MakeElf(VarnoltBlock(), true, false, ".varnolt_versions"));
    EXPECT_EQ(GetFileVersionInfoSize(file), 0u);
}

struct ElfCase {
    const char *name;
    bool is64;
    bool bigEndian;
};

class ElfFile : public testing::TestWithParam<ElfCase> { };

TEST_P(ElfFile, BlockIsFoundInTheSection)
{
    testsupport::TempDir dir;
    // Word size and byte order change just the file around the block. The same bytes go in and
    // must come out unaltered, from a big-endian file as well.
    const auto file = Write(dir, "program", fixtures::MakeElf(VarnoltBlock(), GetParam().is64, GetParam().bigEndian));
    EXPECT_EQ(ReadBlock(file), VarnoltBlock());
}

INSTANTIATE_TEST_SUITE_P(Classes, ElfFile,
                         testing::Values(ElfCase{"Elf64Little", true, false}, ElfCase{"Elf32Little", false, false},
                                         ElfCase{"Elf32Big", false, true}, ElfCase{"Elf64Big", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VersionInfo, PeResourceIsFound)
{
    testsupport::TempDir dir;
    for (bool plus : {false, true}) {
        const auto file = Write(dir, plus ? "plus.exe" : "pe32.exe", fixtures::MakePe(VarnoltBlock(), plus));
        const Bytes block = ReadBlock(file);
        EXPECT_EQ(block, VarnoltBlock()) << plus;
        // The comparison above does not end the test, and an empty vector may have a null data
        // pointer, so the lookup is skipped then.
        if (!block.empty()) {
            EXPECT_EQ(VerQueryValueText(block.data(), "\\StringFileInfo\\040904E4\\ProductName"), "Varnolt");
        }
    }
}

TEST(VersionInfo, NeResourceInTheSixteenBitLayout)
{
    testsupport::TempDir dir;
    const Bytes narrow = fixtures::MakeNarrowBlock();
    const auto file = Write(dir, "old.exe", fixtures::MakeNe(narrow));
    const Bytes block = ReadBlock(file);
    ASSERT_EQ(block, narrow);

    EXPECT_EQ(VerQueryValueText(block.data(), "\\StringFileInfo\\040904e4\\FileVersion"), "3.10");
    const void *value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
    // A character takes one byte in this layout, so "3.10" and its zero make 5.
    EXPECT_EQ(length, 5u) << "bytes, with the zero";
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    // The words 0x0409 and 0x04E4, low byte first, which match the table key 040904E4.
    EXPECT_EQ(Bytes(static_cast<const std::uint8_t *>(value), static_cast<const std::uint8_t *>(value) + 4),
              (Bytes{0x09, 0x04, 0xE4, 0x04}));
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    EXPECT_EQ(length, 52u);
}

// A buffer smaller than the block: the copy is cut and lookups stay in it.
TEST(VersionInfo, ShortBufferKeepsLookupsInside)
{
    const std::uint32_t size = GetFileVersionInfoSize(VERSION_PROBE);
    // Makes sure that 100 bytes really are too few for the whole block.
    ASSERT_GT(size, 100u);
    for (std::uint32_t room : {100u, size / 2, size - 1}) {
        Bytes block(room, 0);
        ASSERT_TRUE(GetFileVersionInfo(VERSION_PROBE, room, block.data())) << room;
        const void *value = nullptr;
        std::uint32_t length = 0;
        // The fixed part ends at byte 92, so even the buffer of 100 bytes holds it. The
        // translation may lie beyond the cut; its lookup may fail, but must not point outside the
        // buffer.
        EXPECT_TRUE(VerQueryValue(block.data(), "\\", &value, &length)) << room;
        if (VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length)) {
            EXPECT_LE(static_cast<const std::uint8_t *>(value) + length, block.data() + block.size()) << room;
        }
    }
}

} // namespace
