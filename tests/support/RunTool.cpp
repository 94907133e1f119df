/*
 * Starts a program with fork and execv, its standard streams placed on files of a temporary
 * folder, waits for it, and reads the files back into a ToolRun. The descriptors and the argument
 * array are made ready before the fork, so the child has only to move descriptors, change folder
 * and exec.
 */
#include "tests/support/RunTool.h"

#include "tests/support/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int OpenOrThrow(const std::filesystem::path &file, int flags)
{
    // The copies that dup2 makes do not carry the close-on-exec flag, so the program gets its
    // three streams without these descriptors.
    const int fd = open(file.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot open " + file.string());
    return fd;
}

} // namespace

namespace testsupport {

ToolRun RunTool(const std::string &program, const std::vector<std::string> &args, std::string_view input, Output output,
                const std::filesystem::path &folder)
{
    // Files instead of pipes for the streams, so no child can block on them.
    testsupport::TempDir streams;
    const int in = OpenOrThrow(streams.write("in", input), O_RDONLY);
    const int err = OpenOrThrow(streams / "err", O_WRONLY | O_CREAT | O_TRUNC);
    int out = -1;
    switch (output) {
    case Output::File:
        out = OpenOrThrow(streams / "out", O_WRONLY | O_CREAT | O_TRUNC);
        break;
    case Output::Full:
        out = OpenOrThrow("/dev/full", O_WRONLY);
        break;
    case Output::WithErrors:
        // A duplicate shares its file offset with err, so the two streams follow one another; a
        // second open would start at 0 and overwrite.
        out = fcntl(err, F_DUPFD_CLOEXEC, 0);
        if (out < 0)
            throw std::runtime_error("cannot share standard error");
        break;
    case Output::ClosedPipe: {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        close(ends[0]);
        out = ends[1];
        break;
    }
    }

    std::vector<char *> argv;
    // execv takes pointers to writable characters, so the strings are copied and must stay unmoved
    // until the exec.
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copies = args;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0
            || (!folder.empty() && chdir(folder.c_str()) != 0))
            _exit(127);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and stream buffers copied from the test process; 127 is
        // the shells' status for a command not found.
        _exit(127);
    }
    close(in);
    close(out);
    close(err);

    int wstatus = 0;
    // A signal handled meanwhile interrupts the wait, which is then taken up again.
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    ToolRun run;
    run.exited = WIFEXITED(wstatus);
    run.status = run.exited ? WEXITSTATUS(wstatus) : -1;
    if (output == Output::File)
        run.out = testsupport::readBytes(streams / "out");
    if (output == Output::WithErrors)
        run.out = testsupport::readBytes(streams / "err");
    else
        run.err = testsupport::readBytes(streams / "err");
    return run;
}

} // namespace testsupport
