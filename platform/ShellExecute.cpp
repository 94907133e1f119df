/*
 * Starts a program as a detached process and reports the outcome as a Windows-style number.
 * ShellExecute first sorts out Notepad, then checks that the file exists and may be executed, and
 * passes the call to a shared start step. That step either hands it to Qt or, while a recorder
 * exists, only notes it and reports success.
 */
#include "platform/ShellExecute.h"

#include "platform/AsciiCase.h"
#include "platform/Directories.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

testhook::ShellExecuteRecorder *recorder = nullptr;

// "/w//NOTEPAD.EXE" and "/w/./NOTEPAD.EXE" are in "/w" too.
std::string normalFolder(const std::filesystem::path &folder)
{
    // Normalizing keeps a trailing slash, so "/w/" would differ from "/w" without the loop. The
    // size test leaves the root "/" whole.
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool isNotepad(const std::filesystem::path &file)
{
    return SameAsciiName(file.filename().string(), "NOTEPAD.EXE")
           && normalFolder(file.parent_path()) == normalFolder(GetWindowsDirectory());
}

int start(const std::string &program, const std::vector<std::string> &arguments, const std::string &directory)
{
    if (recorder) {
        recorder->started.push_back({program, arguments, directory});
        return SE_STARTED;
    }
    QStringList list;
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    const bool started =
        QProcess::startDetached(QString::fromStdString(program), list, QString::fromStdString(directory));
    return started ? SE_STARTED : SE_ERR_OOM;
}

} // namespace

int ShellExecute(QWidget *, std::optional<std::string_view>, std::string_view file,
                 std::optional<std::string_view> parameters, std::optional<std::string_view> directory, int)
{
    const std::string program(file);
    const std::string folder = directory ? std::string(*directory) : std::string();
    std::vector<std::string> arguments;
    // The parameters stay one argument, blanks included. Empty ones add none, so the program does
    // not get an empty argument.
    if (parameters && !parameters->empty())
        arguments.emplace_back(*parameters);

    // Comes before the file checks, since the Notepad path need not exist here.
    if (isNotepad(program)) {
        // The viewer needs a file; Notepad without one has no counterpart.
        if (arguments.empty())
            return SE_ERR_NOASSOC;
        return start("xdg-open", arguments, folder);
    }
    std::error_code error;
    // Tested before the permission, so that a missing file gives 2 and not 5. A folder also ends
    // here, as it is no regular file.
    if (!std::filesystem::is_regular_file(program, error))
        return SE_ERR_FNF;
    if (::access(program.c_str(), X_OK) != 0)
        return SE_ERR_ACCESSDENIED;
    return start(program, arguments, folder);
}

namespace testhook {

ShellExecuteRecorder::ShellExecuteRecorder() : previous_(recorder) { recorder = this; }
ShellExecuteRecorder::~ShellExecuteRecorder() { recorder = previous_; }

} // namespace testhook
} // namespace platform
