// A regular file translated on several threads gives the bytes of the one
// pass, whatever the pieces and threads, from wherever the file is read.

#include "tests/support/TempDir.h"
#include "tools/varnolt-translate/StreamTranslation.h"
#include "translate/OnePassTranslation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Adds random pieces until the text is long enough, then cuts it to exactly `size` bytes. Many
// pieces are parts of escapes, so "%2" followed by "F", or "%25" followed by "0A", often forms an
// escape across two of them, and cuts between pieces of the file are likely to fall inside one.
// The seed fixes the generator's sequence, so with the same standard library a failing case can be
// repeated.
std::string DenseText(std::size_t size, unsigned seed)
{
    static const std::vector<std::string> pieces = {"%25", "%0A", "%0D",    "%2F",   "%20",    "%",
                                                    "%2",  "25",  "0A",     "F",     "&",      "=",
                                                    "+",   "x",   "%C3%A9", "%252F", "%25250A"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    // The last piece may go past `size`; cutting it back can leave a text that ends in a bare "%"
    // or "%2".
    text.resize(size);
    return text;
}

struct Translated {
    StreamOutcome outcome;
    std::string bytes;
    off_t offsetAfter = -1;
};

// Takes the input's offset before closing the descriptor, and reads the output back only after the
// translation has returned. `from` has to lie within the file, as the caller also cuts the
// expected text there.
Translated TranslateFile(const std::filesystem::path &file, off_t from, const ParallelPlan &plan,
                         const std::filesystem::path &output)
{
    const int in = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(in, 0);
    EXPECT_GE(out, 0);
    // Moves the descriptor itself, so the translation has to begin at the current offset and not
    // at the file's first byte.
    EXPECT_EQ(lseek(in, from, SEEK_SET), from);
    Translated result;
    result.outcome = TranslateStream(in, out, plan);
    result.offsetAfter = lseek(in, 0, SEEK_CUR);
    close(in);
    close(out);
    // A device such as /dev/full is not read back: it gives zero bytes without end, and the
    // assignment below would never finish.
    if (!std::filesystem::is_regular_file(output))
        return result;
    std::ifstream read(output, std::ios::binary);
    result.bytes.assign(std::istreambuf_iterator<char>(read), {});
    return result;
}

struct Case {
    const char *name;
    std::size_t size;
    std::size_t pieceSize;
    unsigned threads;
    off_t from;
};

// With 3000 bytes in pieces of one, nearly every escape is cut. Sizes such as 4099 do not divide
// the text: 1,048,576 bytes are 255 whole pieces and 3331 bytes more, so the last piece is a short
// one. The 100 bytes of the last case do not fill two pieces of 64.
const Case Cases[] = {
    {"OneBytePieces", 3000, 1, 4, 0},
    {"TwoBytePieces", 3000, 2, 3, 0},
    {"PiecesShorterThanAnEscape", 5000, 3, 7, 0},
    {"PiecesOfFive", 5000, 5, 2, 0},
    {"OddPieces", 20000, 97, 5, 0},
    {"BlockSizedPieces", 100000, 64, 8, 0},
    {"LongPieces", 1 << 20, 4099, 6, 0},
    {"OneThread", 20000, 10, 1, 0},
    {"FromWithinTheFile", 20000, 33, 4, 1234},
    {"TheDefaultPlan", 3 << 20, 1 << 17, 0, 0},
    {"TooSmallForPieces", 100, 64, 4, 0},
};

class ParallelTranslation : public testing::TestWithParam<Case> { };

TEST_P(ParallelTranslation, SameBytesAsOnePass)
{
    const Case &c = GetParam();
    testsupport::TempDir dir;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // The piece size goes into the seed so that cases of the same length get different texts:
        // for pieces of 97 the three seeds are 128, 159 and 190, for pieces of 33 they are 64, 95
        // and 126.
        const std::string text = DenseText(c.size, seed * 31 + unsigned(c.pieceSize));
        const auto file = dir.path() / "form.att";
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before it is opened for translation.
        std::ofstream(file, std::ios::binary) << text;
        const Translated got = TranslateFile(file, c.from, {c.pieceSize, c.threads}, dir.path() / "out");
        EXPECT_EQ(got.outcome.readError, 0);
        EXPECT_EQ(got.outcome.writeError, 0);
        // Compared without a test framework's printing of megabytes.
        const std::string expected = translate::TranslateInOnePass(std::string_view(text).substr(std::size_t(c.from)));
        EXPECT_TRUE(got.bytes == expected)
            << "seed " << seed << ": " << got.bytes.size() << " bytes, " << expected.size() << " expected";
        // Read to its end, so that the same descriptor given again reads as ended.
        EXPECT_EQ(got.offsetAfter, off_t(text.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, ParallelTranslation, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST(ParallelTranslationErrors, AFullDiskIsAWriteError)
{
    testsupport::TempDir dir;
    const auto file = dir.path() / "form.att";
    std::ofstream(file, std::ios::binary) << DenseText(1 << 20, 5);
    // Writes to /dev/full fail with ENOSPC. At 1000 bytes a piece the file is more than a thousand
    // pieces, so the error has to come back from a run with many of them still to do.
    const Translated got = TranslateFile(file, 0, {1000, 4}, "/dev/full");
    EXPECT_EQ(got.outcome.writeError, ENOSPC);
}

// Under a limit of the address space the threads, or their room, may not
// all be had: the translation goes on with what it gets, or is done in
// turn, or says it is out of memory; it never ends the program. Each limit
// is tried in a child process, a little more room at a time.
TEST(ParallelTranslationErrors, ThreadsOrRoomNotHadAreDoneWithout)
{
#if defined(VARNOLT_SANITIZED) || defined(VARNOLT_SANITIZED_THREAD)
    GTEST_SKIP() << "the sanitizers' allocators do not start under a limit of the address space";
#endif
    testsupport::TempDir dir;
    const std::string text = DenseText(4 << 20, 11);
    const auto file = dir.path() / "form.att";
    std::ofstream(file, std::ios::binary) << text;
    const std::string expected = translate::TranslateInOnePass(text);
    constexpr int OutOfMemory = 3;
    bool translated = false;
    // Goes from 1 MiB to 159 MiB of extra room in steps of 2 MiB, 80 children in all, so that
    // memory runs out at different points of the translation.
    for (std::size_t extra = 1 << 20; extra <= std::size_t(160) << 20; extra += std::size_t(2) << 20) {
        const auto output = dir.path() / "out";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit on each path. Returning instead would run the rest of the test
        // a second time and destroy its copy of `dir`, whose folder the parent still uses.
        if (child == 0) {
            const int in = open(file.c_str(), O_RDONLY | O_CLOEXEC);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            std::ifstream status("/proc/self/statm");
            std::size_t pages = 0;
            status >> pages;
            // RLIMIT_AS counts the whole address space, so what is already mapped has to be part
            // of the limit. The first number in statm is that size in pages: 2500 pages of 4096
            // bytes and 1 MiB extra give a limit of 11,288,576 bytes.
            const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
            const rlimit room{limit, limit};
            if (in < 0 || out < 0 || !status || setrlimit(RLIMIT_AS, &room) != 0)
                _exit(2);
            try {
                const StreamOutcome outcome = TranslateStream(in, out, {1 << 17, 12});
                _exit(outcome.readError == 0 && outcome.writeError == 0 ? 0 : 1);
            } catch (const std::bad_alloc &) {
                _exit(OutOfMemory);
            } catch (...) {
                _exit(4); // the program would end on it
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exception that leaves a thread's function ends the process with SIGABRT without
        // reaching the child's catch clauses, so it shows up here and not as exit status 4.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << " with " << extra << " bytes more";
        ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == OutOfMemory)
            << WEXITSTATUS(status) << " with " << extra << " bytes more";
        // After running out of memory the output may be partial, so it is not compared; the next
        // child truncates it.
        if (WEXITSTATUS(status) != 0)
            continue;
        translated = true;
        std::ifstream read(output, std::ios::binary);
        const std::string got{std::istreambuf_iterator<char>(read), {}};
        EXPECT_TRUE(got == expected) << got.size() << " bytes, " << expected.size() << " expected, with " << extra
                                     << " bytes more";
    }
    // Without this the test would pass even if every child had run out of memory.
    EXPECT_TRUE(translated);
}

} // namespace
