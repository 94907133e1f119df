#include "platform/LZExpand.h"

#include "tests/platform/LZExpandFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;
using testsupport::readBytes;

namespace {

struct ReadResult {
    std::string bytes;
    int last = 0;  // 0 at a clean end, else the error
};

// Reads in blocks of `block` until the end or an error; a file that neither
// ends nor fails within reason fails the test instead of hanging it.
ReadResult readAll(int handle, int block = 2048)
{
    ReadResult result;
    std::vector<char> buffer(static_cast<std::size_t>(block));
    for (int reads = 0; reads < 1'000'000; ++reads) {
        const int got = LZRead(handle, buffer.data(), block);
        if (got <= 0) {
            result.last = got;
            return result;
        }
        EXPECT_LE(got, block);
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ADD_FAILURE() << "reading never ended";
    return result;
}

ReadResult openAndReadAll(const std::filesystem::path &file, int block = 2048)
{
    const int handle = LZOpenFile(file.string());
    if (handle < 0)
        return {"", handle};
    ReadResult result = readAll(handle, block);
    LZClose(handle);
    return result;
}

std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct Content {
    const char *name;
    std::string bytes;
};

std::vector<Content> contents()
{
    return {
        // mscompress 0.4 spoils inputs under 16 bytes; LiteralsOnly covers those.
        {"sixteen bytes", "ABCDEFGHIJKLMNOP"},
        {"short text", "hello hello hello hello world\n"},
        {"blanks as the window starts", std::string(5000, ' ')},
        {"one block", lzfixtures::MixedBytes(2048, 2)},
        {"three blocks", lzfixtures::MixedBytes(3 * 2048, 3)},
        {"mixed, past the window", lzfixtures::MixedBytes(20000, 4)},
        {"runs", std::string(3000, 'x') + std::string(3000, '\0') + "end"},
        {"not compressible", randomBytes(9000, 5)},
    };
}

class LZExpandFiles : public ::testing::Test {
protected:
    testsupport::TempDir dir;
};

} // namespace

TEST_F(LZExpandFiles, ExpandsWhatMscompressMadeAsMsexpandDoes)
{
    for (const Content &content : contents()) {
        SCOPED_TRACE(content.name);
        const auto compressed = lzfixtures::CompressedFile(dir / "FILE.BIN", content.bytes);
        ASSERT_EQ(readBytes(compressed).substr(0, 4), "SZDD");
        const ReadResult read = openAndReadAll(compressed);
        EXPECT_EQ(read.last, 0);
        EXPECT_EQ(read.bytes, content.bytes);
        EXPECT_EQ(read.bytes, lzfixtures::ExpandWithMsexpand(compressed));
    }
}

TEST_F(LZExpandFiles, ExpandsShortFiles)
{
    for (const std::string bytes : {"", "A", "ABCDEFGH", "ABCDEFGHI"}) {
        SCOPED_TRACE(bytes);
        const auto compressed = dir.write("SHORT.TX_", lzfixtures::LiteralsOnly(bytes));
        const ReadResult read = openAndReadAll(compressed);
        EXPECT_EQ(read.last, 0);
        EXPECT_EQ(read.bytes, bytes);
    }
}

TEST_F(LZExpandFiles, ReadsOfAnySizeGiveTheSameBytes)
{
    const std::string bytes = lzfixtures::MixedBytes(12000, 6);
    const auto compressed = lzfixtures::CompressedFile(dir / "FILE.BIN", bytes);
    const auto plain = dir.write("PLAIN.BIN", bytes);
    for (int block : {1, 7, 2047, 2048, 4096, 65536}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(openAndReadAll(compressed, block).bytes, bytes);
        EXPECT_EQ(openAndReadAll(plain, block).bytes, bytes);
    }
}

TEST_F(LZExpandFiles, FilesWithoutTheMagicPassThroughUnchanged)
{
    const std::vector<std::string> plain = {
        "",
        "SZ",
        "SZDD",
        std::string("SZDD\x88\xF0\x27", 7),
        std::string("SZDD\x88\xF0\x27\x34 then more than a header", 30),
        "MZ an ordinary program",
        lzfixtures::MixedBytes(10000, 7),
    };
    for (const std::string &bytes : plain) {
        SCOPED_TRACE(bytes.substr(0, 16));
        const ReadResult read = openAndReadAll(dir.write("PLAIN.TXT", bytes));
        EXPECT_EQ(read.last, 0);
        EXPECT_EQ(read.bytes, bytes);
    }
}

TEST_F(LZExpandFiles, ExactBlocksEndWithAReadOfNothing)
{
    const std::string bytes = lzfixtures::MixedBytes(2 * 2048, 8);
    for (const auto &file : {lzfixtures::CompressedFile(dir / "FILE.BIN", bytes), dir.write("PLAIN.BIN", bytes)}) {
        SCOPED_TRACE(file.string());
        const int handle = LZOpenFile(file.string());
        ASSERT_GT(handle, 0);
        char buffer[2048];
        EXPECT_EQ(LZRead(handle, buffer, 2048), 2048);
        EXPECT_EQ(LZRead(handle, buffer, 2048), 2048);
        EXPECT_EQ(LZRead(handle, buffer, 2048), 0);
        EXPECT_EQ(LZRead(handle, buffer, 2048), 0);
        LZClose(handle);
    }
}

TEST_F(LZExpandFiles, CopyExpandsTheRestIntoAnOpenFile)
{
    const std::string bytes = lzfixtures::MixedBytes(10000, 9);
    const auto compressed = lzfixtures::CompressedFile(dir / "FILE.BIN", bytes);
    const int handle = LZOpenFile(compressed.string());
    char first[100];
    ASSERT_EQ(LZRead(handle, first, 100), 100);
    const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(LZCopy(handle, out), 9900);
    ::close(out);
    LZClose(handle);
    EXPECT_EQ(readBytes(dir / "out"), bytes.substr(100));
}

TEST_F(LZExpandFiles, ExpandedNames)
{
    const auto made = lzfixtures::CompressedFile(dir / "VARNOLT.EXE", "MZ");
    std::filesystem::copy_file(made, dir / "VARNOLT.EX_");
    lzfixtures::Patch(dir / "VARNOLT.EX_", lzfixtures::recordedCharacterOffset, 'E');
    std::filesystem::copy_file(made, dir / "DATA.BIN");
    dir.write("README.TXT", "plain");
    dir.write("PLAIN.TX_", "plain too");

    const struct {
        const char *file;
        const char *expanded;
    } cases[] = {
        {"VARNOLT.EX_", "VARNOLT.EXE"},   // the recorded letter takes the place of '_'
        {"VARNOLT.EXE_", "VARNOLT.EXE"},  // mscompress records none and appends '_'
        {"DATA.BIN", "DATA.BIN"},         // none recorded, no '_' to drop
        {"README.TXT", "README.TXT"},
        {"PLAIN.TX_", "PLAIN.TX_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        std::string expanded;
        EXPECT_EQ(GetExpandedName((dir / c.file).string(), expanded), 1);
        EXPECT_EQ(expanded, (dir / c.expanded).string());
    }

    std::string expanded;
    EXPECT_EQ(GetExpandedName((dir / "MISSING.EX_").string(), expanded), LZERROR_BADINHANDLE);
    EXPECT_EQ(expanded, (dir / "MISSING.EX_").string());
}

TEST_F(LZExpandFiles, FilesThatCannotBeOpened)
{
    std::filesystem::create_directory(dir / "FOLDER");
    const struct {
        const char *name;
        std::string bytes;
        int error;
    } cases[] = {
        {"missing", "", LZERROR_BADINHANDLE},
        {"header cut short", std::string("SZDD\x88\xF0\x27\x33" "A\0\x10", 11), LZERROR_READ},
        {"unknown mode", std::string("SZDD\x88\xF0\x27\x33" "B\0\x01\0\0\0\xFF" "A", 16), LZERROR_UNKNOWNALG},
        {"folder", "", LZERROR_READ},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = dir / (std::string(c.name) == "folder" ? "FOLDER" : "FILE");
        if (c.error != LZERROR_BADINHANDLE && std::string(c.name) != "folder")
            dir.write("FILE", c.bytes);
        EXPECT_EQ(LZOpenFile(file.string()), c.error);
        std::filesystem::remove(dir / "FILE");
    }
}

TEST_F(LZExpandFiles, DamagedDataEndInAnErrorOrAtTheRecordedLength)
{
    const std::string bytes = lzfixtures::MixedBytes(10000, 10);
    const auto compressed = lzfixtures::CompressedFile(dir / "FILE.BIN", bytes);
    const std::string whole = readBytes(compressed);

    // Cut anywhere in the data: the bytes before the failing read are right,
    // and the error stays.
    for (std::size_t keep : {std::size_t{14}, std::size_t{15}, std::size_t{16}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        const auto cut = dir.write("CUT.BI_", whole.substr(0, keep));
        const int handle = LZOpenFile(cut.string());
        ASSERT_GT(handle, 0);
        const ReadResult read = readAll(handle);
        EXPECT_EQ(read.last, LZERROR_READ);
        EXPECT_EQ(read.bytes, bytes.substr(0, read.bytes.size()));
        char buffer[16];
        EXPECT_EQ(LZRead(handle, buffer, 16), LZERROR_READ);
        LZClose(handle);
    }

    // A recorded length longer than the data fails at the data's end; a
    // shorter one ends the file there.
    std::string longer = whole;
    longer[13] = '\x01';
    EXPECT_EQ(openAndReadAll(dir.write("LONG.BI_", longer)).last, LZERROR_READ);
    std::string shorter = whole;
    shorter.replace(10, 4, std::string("\xE8\x03\0\0", 4));  // 1000
    const ReadResult read = openAndReadAll(dir.write("SHORT.BI_", shorter));
    EXPECT_EQ(read.last, 0);
    EXPECT_EQ(read.bytes, bytes.substr(0, 1000));
}

TEST_F(LZExpandFiles, GarbageAfterAHeaderNeverReadsForever)
{
    const std::string header("SZDD\x88\xF0\x27\x33" "A\0\xFF\xFF\xFF\xFF", 14);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const ReadResult read = openAndReadAll(dir.write("JUNK.BI_", header + randomBytes(3000, seed)));
        EXPECT_EQ(read.last, LZERROR_READ);
    }
}

TEST(LZExpandHandles, HandlesThatAreNotOpen)
{
    testsupport::TempDir dir;
    const int handle = LZOpenFile(dir.write("PLAIN", "abc").string());
    ASSERT_GT(handle, 0);
    char buffer[4];
    EXPECT_EQ(LZRead(handle, buffer, -1), LZERROR_BADVALUE);
    EXPECT_EQ(LZCopy(handle, -1), LZERROR_BADOUTHANDLE);
    const int readOnly = ::open((dir / "PLAIN").c_str(), O_RDONLY);
    EXPECT_EQ(LZCopy(handle, readOnly), LZERROR_WRITE);
    ::close(readOnly);
    LZClose(handle);
    EXPECT_EQ(LZRead(handle, buffer, 4), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(handle, 1), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZRead(LZERROR_READ, buffer, 4), LZERROR_BADINHANDLE);
    LZClose(handle);
    LZClose(0);
}
