/*
 * Checks opening, reading, copying and name expansion against real mscompress output, hand-built
 * files and damaged ones. Most tests write a file into a temporary folder, open it, read until a
 * result of zero or less, and compare both the bytes and that last result. Data delivered before
 * an error are therefore checked as well as the error itself. An open that works gives a handle
 * above zero, while failures come back as LZERROR codes through the same integer.
 */
#include "platform/LZExpand.h"

#include "tests/platform/LZExpandFixtures.h"
#include "tests/support/FifoGuard.h"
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

// Bytes and final result travel together because a damaged file may give good bytes before its
// error.
struct ReadResult {
    std::string bytes;
    int last = 0; // 0 at a clean end, else the error
};

// Reads in blocks of `block` until the end or an error; a file that neither
// ends nor fails within reason fails the test instead of hanging it.
ReadResult readAll(int handle, int block = 2048)
{
    ReadResult result;
    std::vector<char> buffer(static_cast<std::size_t>(block));
    // The smallest block is 1 and the longest file read that way has 12000 bytes, which takes
    // 12001 reads, so a million leaves ample room.
    for (int reads = 0; reads < 1'000'000; ++reads) {
        const int got = LZRead(handle, buffer.data(), block);
        // Zero and error codes both end the loop, and the value is kept as it came so that callers
        // can tell them apart.
        if (got <= 0) {
            result.last = got;
            return result;
        }
        // ASSERT_ macros return without a value, so a function with a result has to use the
        // EXPECT_ kind.
        EXPECT_LE(got, block);
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ADD_FAILURE() << "reading never ended";
    return result;
}

// A failed open is reported in `last` with no bytes, so a test sees open errors and read errors in
// the same form. The handle is closed here on the other path.
ReadResult openAndReadAll(const std::filesystem::path &file, int block = 2048)
{
    const int handle = LZOpenFile(file.string());
    if (handle < 0)
        return {"", handle};
    ReadResult result = readAll(handle, block);
    LZClose(handle);
    return result;
}

// Each byte is the low eight bits of one draw, and the generator's sequence is fixed by the
// standard, so a seed names the same content in every run.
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

// The sizes are picked around two boundaries. 2048 and 3 * 2048 bytes end exactly where a default
// read of readAll ends, and 20000 bytes go round the 4096-byte window more than four times.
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

// GoogleTest builds a new fixture object for each test, so every test has its own folder and file
// names may be used again between tests.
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
        // Without this check a file stored uncompressed would pass through unchanged and the
        // comparisons below would prove nothing about expanding.
        ASSERT_EQ(readBytes(compressed).substr(0, 4), "SZDD");
        const ReadResult read = openAndReadAll(compressed);
        EXPECT_EQ(read.last, 0);
        EXPECT_EQ(read.bytes, content.bytes);
        // The original bytes already settle the result; msexpand adds that another reader takes
        // the same file the same way.
        EXPECT_EQ(read.bytes, lzfixtures::ExpandWithMsexpand(compressed));
    }
}

// The lengths follow the groups of eight: no group at all, one literal, a full group, and a ninth
// byte that needs a second flag byte.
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
    // Blocks of 1 and 7 stop in the middle of repeats, 2047 drifts against 2048 by one byte a
    // read, and 65536 is larger than the whole content.
    for (int block : {1, 7, 2047, 2048, 4096, 65536}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(openAndReadAll(compressed, block).bytes, bytes);
        EXPECT_EQ(openAndReadAll(plain, block).bytes, bytes);
    }
}

TEST_F(LZExpandFiles, FilesWithoutTheMagicPassThroughUnchanged)
{
    // The magic is eight bytes long. One entry stops after seven of them and the next differs only
    // in the eighth, 0x34 for 0x33, so a check of "SZDD" alone would fail here.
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
    // The same 4096 bytes, once compressed and once plain, have to behave alike.
    for (const auto &file : {lzfixtures::CompressedFile(dir / "FILE.BIN", bytes), dir.write("PLAIN.BIN", bytes)}) {
        SCOPED_TRACE(file.string());
        const int handle = LZOpenFile(file.string());
        ASSERT_GT(handle, 0);
        char buffer[2048];
        EXPECT_EQ(LZRead(handle, buffer, 2048), 2048);
        EXPECT_EQ(LZRead(handle, buffer, 2048), 2048);
        // Both blocks were full, so no short read has announced the end; it shows only as this 0,
        // and the read after it must give 0 again.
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
    // Copying starts where LZRead stopped and returns the number of bytes written: 10000 less the
    // 100 already read.
    EXPECT_EQ(LZCopy(handle, out), 9900);
    ::close(out);
    LZClose(handle);
    EXPECT_EQ(readBytes(dir / "out"), bytes.substr(100));
}

TEST_F(LZExpandFiles, ExpandedNamesFollowTheSystemsRule)
{
    // Each compressed file records its last character at the same place.
    const struct {
        const char *file;
        char recorded;
        const char *expanded;
    } cases[] = {
        {"VARNOLT.EX_", 'E', "VARNOLT.EXE"}, // the recorded letter takes the place of '_'
        {"readme.tx_", 'T', "readme.txt"},   // in the case of the name's last letter
        {"Mixed.tX_", 't', "Mixed.tXT"},
        {"upper.TX_", 't', "upper.TXT"},
        {"DATA.1_", 'Z', "DATA.1Z"},           // the last letter is the A before the dot
        {"123.45_", 'x', "123.45x"},           // no letter: as recorded
        {"LIB.DL_", '1', "LIB.DL1"},           // not a letter: as recorded
        {"VARNOLT.EXE_", '\0', "VARNOLT.EXE"}, // mscompress records none and appends '_'
        {"VARNOLT_", 'T', "VARNOLT_"},         // no dot: the name stays
        {"VARNOLT", '\0', "VARNOLT"},
        {"DATA.BIN", 'N', "DATA.BIN"}, // not ending in '_': the name stays
        {"NOTE.T_T", 'X', "NOTE.T_T"}, // only a final '_' is replaced
        {"A.B.C_", 'd', "A.B.CD"},
        {"dir.v1_", 'X', "dir.v1x"},
    };
    // One compressed file is copied under each name and its byte at offset 9 patched, so the cases
    // differ only in name and recorded character. Its data are never expanded here.
    const auto made = lzfixtures::CompressedFile(dir / "MADE.BIN", "MZ compressed");
    // The folder's name has a dot and ends in '_' itself. A rule applied to the whole path would
    // find that dot for "VARNOLT_", which has none of its own.
    std::filesystem::create_directory(dir / "sub.d_");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = dir / "sub.d_" / c.file;
        std::filesystem::copy_file(made, file);
        lzfixtures::Patch(file, lzfixtures::recordedCharacterOffset, c.recorded);
        std::string expanded;
        EXPECT_EQ(GetExpandedName(file.string(), expanded), 1);
        EXPECT_EQ(expanded, (dir / "sub.d_" / c.expanded).string()) << "the folder's name is not touched";
    }

    // A plain file keeps its name, whatever it looks like.
    for (const char *plain : {"README.TXT", "PLAIN.TX_"}) {
        std::string expanded;
        EXPECT_EQ(GetExpandedName(dir.write(plain, "plain").string(), expanded), 1);
        EXPECT_EQ(expanded, (dir / plain).string());
    }
    // On failure the name still comes back, unchanged, beside the error code.
    std::string expanded;
    EXPECT_EQ(GetExpandedName((dir / "MISSING.EX_").string(), expanded), LZERROR_BADINHANDLE);
    EXPECT_EQ(expanded, (dir / "MISSING.EX_").string());
}

TEST_F(LZExpandFiles, FilesThatCannotBeOpened)
{
    std::filesystem::create_directory(dir / "FOLDER");
    // Eleven bytes reach only the first of the four length bytes, so the header is incomplete
    // although the magic is right.
    dir.write("CUT", std::string("SZDD\x88\xF0\x27\x33"
                                 "A\0\x10",
                                 11));
    // Apart from the mode this file is consistent: length 1, one flag byte and one literal. Only
    // the B where A is expected can cause the error.
    dir.write("MODE", std::string("SZDD\x88\xF0\x27\x33"
                                  "B\0\x01\0\0\0\xFF"
                                  "A",
                                  16));
    const struct {
        const char *name;
        std::filesystem::path file;
        int error;
    } cases[] = {
        {"missing", dir / "MISSING", LZERROR_BADINHANDLE},  {"header cut short", dir / "CUT", LZERROR_READ},
        {"unknown mode", dir / "MODE", LZERROR_UNKNOWNALG}, {"folder", dir / "FOLDER", LZERROR_BADINHANDLE},
        {"device", "/dev/zero", LZERROR_BADINHANDLE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LZOpenFile(c.file.string()), c.error);
    }
}

// Opening a named pipe the usual way waits for a writer that never comes.
TEST_F(LZExpandFiles, ANamedPipeIsRefusedWithoutWaiting)
{
    const auto fifo = dir / "PIPE.EX_";
    testsupport::MakeFifo(fifo);
    // The guard is set up before either open, since an open that waits would never get as far as a
    // later line.
    testsupport::FifoGuard guard(fifo);
    EXPECT_EQ(LZOpenFile(fifo.string()), LZERROR_BADINHANDLE);
    std::string expanded;
    EXPECT_EQ(GetExpandedName(fifo.string(), expanded), LZERROR_BADINHANDLE);
    EXPECT_EQ(expanded, fifo.string());
    EXPECT_FALSE(guard.stopAndReportHang()) << "the open waited for a writer";
}

TEST_F(LZExpandFiles, DamagedDataGiveWhatIsThereThenAnError)
{
    const std::string bytes = lzfixtures::MixedBytes(10000, 10);
    const auto compressed = lzfixtures::CompressedFile(dir / "FILE.BIN", bytes);
    const std::string whole = readBytes(compressed);

    // Cut anywhere in the data: the bytes before the error are right, and
    // the error stays.
    for (std::size_t keep : {std::size_t{14}, std::size_t{15}, std::size_t{16}, whole.size() / 2, whole.size() - 1}) {
        // Keeping 14 bytes leaves the bare header, 15 adds the first flag byte and 16 one byte of
        // data; the last case loses only the final byte.
        SCOPED_TRACE(keep);
        const auto cut = dir.write("CUT.BI_", whole.substr(0, keep));
        const int handle = LZOpenFile(cut.string());
        // The header is whole in each cut, so the open succeeds and the damage shows only while
        // reading.
        ASSERT_GT(handle, 0);
        const ReadResult read = readAll(handle);
        EXPECT_EQ(read.last, LZERROR_READ);
        // How many bytes arrive before the error is left open; they only have to be a prefix of
        // the original.
        EXPECT_EQ(read.bytes, bytes.substr(0, read.bytes.size()));
        char buffer[16];
        EXPECT_EQ(LZRead(handle, buffer, 16), LZERROR_READ);
        LZClose(handle);
    }
}

// msexpand ignores the recorded length; the data it gives are the data
// there. Here they come whole too, and a length that disagrees with them
// is an error after them, so a damaged file is not taken for a whole one.
TEST_F(LZExpandFiles, ARecordedLengthThatDisagreesIsAnErrorAfterAllTheData)
{
    const std::string bytes = lzfixtures::MixedBytes(10000, 15);
    const std::string whole = readBytes(lzfixtures::CompressedFile(dir / "FILE.BIN", bytes));
    const struct {
        const char *name;
        std::uint32_t length;
        int last;
    } cases[] = {
        {"right", 10000, 0},
        {"zero", 0, LZERROR_READ},
        {"shorter", 1000, LZERROR_READ},
        {"one short", 9999, LZERROR_READ},
        {"one more", 10001, LZERROR_READ},
        {"far longer", 0x01000000, LZERROR_READ},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = whole;
        // Offsets 10 to 13 hold the length, lowest byte first: 10000 is 0x2710 and is stored as 10
        // 27 00 00.
        for (int i = 0; i < 4; ++i)
            damaged[std::size_t(10 + i)] = static_cast<char>(c.length >> (8 * i));
        const auto file = dir.write("LENGTH.BI_", damaged);
        // A block of 10000 takes all the data in one read and 65536 has room to spare. Even then
        // the read must hand over the bytes and leave the error to the next one.
        for (int block : {2048, 10000, 65536}) {
            SCOPED_TRACE(block);
            const ReadResult read = openAndReadAll(file, block);
            EXPECT_EQ(read.bytes, bytes);
            EXPECT_EQ(read.last, c.last);
        }
        EXPECT_EQ(lzfixtures::ExpandWithMsexpand(file), bytes);

        const int handle = LZOpenFile(file.string());
        const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // LZCopy returns one number, so a disagreeing length replaces the count with the error,
        // although all 10000 bytes have been written to the output.
        EXPECT_EQ(LZCopy(handle, out), c.last == 0 ? 10000 : c.last);
        ::close(out);
        LZClose(handle);
        EXPECT_EQ(readBytes(dir / "out"), bytes);
    }
    // A header alone, with nothing behind it, is an empty file only when it
    // says so.
    EXPECT_EQ(openAndReadAll(dir.write("EMPTY.BI_", lzfixtures::LiteralsOnly(""))).last, 0);
    // Offset 10 is the lowest length byte, so this header promises 5 bytes and has none behind it.
    EXPECT_EQ(openAndReadAll(dir.write("NOTHING.BI_", lzfixtures::LiteralsOnly("").replace(10, 1, "\x05"))).last,
              LZERROR_READ);
}

TEST_F(LZExpandFiles, GarbageAfterAHeaderNeverReadsForever)
{
    // The recorded length is 0xFFFFFFFF. 3000 bytes of junk cannot expand to that many, so each
    // seed must end in an error, whatever its bytes decode to.
    const std::string header("SZDD\x88\xF0\x27\x33"
                             "A\0\xFF\xFF\xFF\xFF",
                             14);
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
    // The descriptor is open but not for writing, so the failure comes from the write itself,
    // unlike -1, which is refused as a handle.
    EXPECT_EQ(LZCopy(handle, readOnly), LZERROR_WRITE);
    ::close(readOnly);
    LZClose(handle);
    EXPECT_EQ(LZRead(handle, buffer, 4), LZERROR_BADINHANDLE);
    // Descriptor 1 is standard output, a usable target, so the error can only be about the closed
    // input handle.
    EXPECT_EQ(LZCopy(handle, 1), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZRead(LZERROR_READ, buffer, 4), LZERROR_BADINHANDLE);
    // Closing a handle a second time, and closing 0, must simply return; no result is looked at.
    LZClose(handle);
    LZClose(0);
}
