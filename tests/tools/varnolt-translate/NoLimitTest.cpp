#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "translate/TranslateMailtoText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ByPasses(std::string_view text) { return std::get<std::string>(translate::TranslateMailtoText(text)); }

struct PipedRun {
    int status = -1;
    std::string err;
    std::filesystem::path out;
};

int Wait(pid_t child)
{
    int wstatus = 0;
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

// The tool reads `piece` repeated `times` through a pipe; its output goes
// to a file in `dir`, too large to hold twice.
PipedRun RunPiped(const testsupport::TempDir &dir, const std::vector<std::string> &args, const std::string &piece,
                  std::size_t times)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t feeder = fork();
    if (feeder == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        close(ends[0]);
        std::string block;
        while (block.size() < (1u << 16))
            block += piece;
        const std::size_t perBlock = block.size() / piece.size();
        for (std::size_t done = 0; done < times;) {
            const std::size_t n = std::min(perBlock, times - done);
            std::string_view bytes(block.data(), n * piece.size());
            while (!bytes.empty()) {
                const ssize_t put = write(ends[1], bytes.data(), bytes.size());
                if (put < 0 && errno != EINTR)
                    _exit(0); // the tool stopped reading
                if (put > 0)
                    bytes.remove_prefix(std::size_t(put));
            }
            done += n;
        }
        _exit(0);
    }
    close(ends[1]);

    PipedRun run;
    run.out = dir / "out";
    const int out = open(run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> copies = {VARNOLT_TRANSLATE_PROGRAM};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t tool = fork();
    if (tool == 0) {
        if (dup2(ends[0], STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[0]);
    close(out);
    close(err);
    run.status = Wait(tool);
    Wait(feeder);
    run.err = testsupport::readBytes(dir / "err");
    return run;
}

// Far over the capacity through a pipe: the same bytes as the 33 passes
// give on each piece, and the pieces' lengths do not divide the reading
// blocks, so escapes and %25 chains fall across every block boundary.
TEST(VarnoltTranslateNoLimit, StreamsFarOverTheCapacity)
{
    // 67 bytes with the "&" below: prime, so escapes fall at every offset of a block.
    const std::string piece = "a&bname=Ren%C3%A9e+%25250A%252F&c=Hello%2C+world%21%0D%0A%25&&x=%2";
    const std::size_t times = (64u << 20) / piece.size();
    testsupport::TempDir dir;
    const PipedRun run = RunPiped(dir, {"--no-limit"}, piece + "&", times);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    const std::string expected = ByPasses(piece + "&");
    ASSERT_EQ(std::filesystem::file_size(run.out), expected.size() * times);
    const std::string out = testsupport::readBytes(run.out);
    for (std::size_t i = 0; i < times; ++i)
        ASSERT_EQ(std::string_view(out).substr(i * expected.size(), expected.size()), expected) << "piece " << i;
}

// Without --no-limit the same pipe is given up at the capacity; the feeder
// never finishes if the tool reads on.
TEST(VarnoltTranslateNoLimit, WithoutItAPipeStopsAtTheCapacity)
{
    testsupport::TempDir dir;
    const PipedRun run = RunPiped(dir, {}, "a=b&", std::size_t(1) << 40);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "varnolt-translate: standard input: Translated text will exceed editor capacity.\n"
                       "varnolt-translate: standard input: Total size of translated text should be about 30,000 "
                       "bytes or less.\n");
    EXPECT_EQ(std::filesystem::file_size(run.out), 0u);
}

// Random dense texts under the capacity: with and without --no-limit the
// tool gives what the 33 passes give.
TEST(VarnoltTranslateNoLimit, SameBytesAsTheEditorsTranslation)
{
    const std::vector<std::string> pieces = {"%",   "%25", "%0A", "%0D", "%2F", "%20", "%3D", "%2B", "%41",
                                             "%2f", "25",  "0A",  "2",   "&",   "=",   "+",   "x",   "\r\n"};
    std::mt19937 random(7);
    std::string text;
    while (text.size() < 20000)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"--no-limit"}}) {
        const testsupport::ToolRun run = testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, args, text);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, ByPasses(text));
    }
}

// Standard output appended to the very file being read, named or as
// standard input: a stream would take in its own translation without end,
// and a mail folder its own output as part of its last message, so that
// input is refused and the others still go through. A limit on the file's
// size stops the growth when the refusal is missing.
TEST(VarnoltTranslateNoLimit, RefusesToReadWhatItWrites)
{
    const std::string translated = ByPasses("a=1");
    const std::string folder = "From x@example.com Thu Jun 13 10:00:00 2024\nMessage-ID: <1@x>\n\nb=2\n";
    const struct {
        const char *run;
        std::string self;
        const char *name;
    } cases[] = {
        {"--no-limit a.att self a.att >> self", "b=2", "self"},
        {"--no-limit a.att - a.att < self >> self", "b=2", "standard input"},
        {"--mail a.eml self a.eml >> self", folder, "self"},
    };
    for (const auto &c : cases) {
        testsupport::TempDir dir;
        dir.write("a.att", "a=1");
        dir.write("a.eml", "Message-ID: <a@x>\n\na=1\n");
        dir.write("self", c.self);
        const testsupport::ToolRun run = testsupport::RunTool(
            "/bin/sh",
            {"-c", std::string("trap '' XFSZ; ulimit -f 64; exec \"$0\" ") + c.run, VARNOLT_TRANSLATE_PROGRAM}, {},
            testsupport::Output::File, dir.path());
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1) << c.run;
        EXPECT_EQ(run.err, std::string("varnolt-translate: cannot read ") + c.name + ": input file is output file\n");
        EXPECT_EQ(testsupport::readBytes(dir / "self"), c.self + translated + translated) << c.run;
    }
}

} // namespace
