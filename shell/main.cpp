// Varnolt: a multi-document editor that makes URL-encoded form data readable.

#include "shell/CommandLine.h"
#include "shell/GuardedRun.h"
#include "shell/mailtoApp.h"

#include <QApplication>

#include <filesystem>
#include <span>
#include <system_error>

int main(int argc, char **argv)
{
    // Qt is given none of the user's arguments, so its own options
    // (-geometry, -reverse, -style, ...) change nothing; its environment
    // variables still count.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication qt(qtArgc, qtArgv);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    std::vector<std::string> files =
        shell::FilesNamed(std::span<const char *const>(argv + 1, std::size_t(argc > 0 ? argc - 1 : 0)), folder);
    return GuardedRun([&files] {
        mailtoApp app(std::move(files));
        return app.Run();
    });
}
