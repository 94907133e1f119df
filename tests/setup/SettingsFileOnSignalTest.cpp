// The installer ended by a signal while its welcome dialog waits: the plain
// SETUP.INI goes with it, and the process ends by that signal.

#include "setup/ScriptCipher.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// The process is asleep, waiting for events: the dialog is up.
bool idle(pid_t pid)
{
    std::string stat = testsupport::readBytes("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

TEST(SettingsFileOnSignal, EachSignalRemovesThePlainScript)
{
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        testsupport::TempDir folder;
        fs::copy_file(SETUP_PROGRAM, folder / "setup");
        fs::permissions(folder / "setup", fs::perms::owner_all);
        folder.write("TARN.XET", setup::transformScript("[Application]\nName=Signalled\n"));
        const std::string program = (folder / "setup").string();
        char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
        // A home of its own: the installer makes its system and Windows
        // directories there.
        std::vector<std::string> variables = {"HOME=" + (folder / "home").string(), "QT_QPA_PLATFORM=offscreen"};
        for (char **variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            if (!text.starts_with("HOME=") && !text.starts_with("XDG_") && !text.starts_with("QT_QPA_PLATFORM="))
                variables.emplace_back(text);
        }
        std::vector<char *> envp;
        for (std::string &variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

        const fs::path settings = folder / "SETUP.INI";
        const bool waiting = testsupport::WaitFor([&] { return fs::exists(settings) && idle(pid); });
        ::kill(pid, waiting ? number : SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(waiting) << "the installer did not come to its dialog";
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), number);
        EXPECT_FALSE(fs::exists(settings));
        EXPECT_TRUE(fs::exists(folder / "TARN.XET"));
        EXPECT_TRUE(fs::is_directory(folder / "home/.local/lib"));
    }
}

} // namespace
