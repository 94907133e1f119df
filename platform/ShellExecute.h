#pragma once
// Starting a program the way Windows' shell library does, by path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

inline constexpr int SW_SHOWNORMAL = 1;

// ShellExecute's results: above 32 it started.
inline constexpr int SE_STARTED = 33;
inline constexpr int SE_ERR_OOM = 0;          // could not be started
inline constexpr int SE_ERR_FNF = 2;          // no such file
inline constexpr int SE_ERR_ACCESSDENIED = 5; // exists, but is not executable
inline constexpr int SE_ERR_NOASSOC = 31;

// Starts `file`, a path of this system, with `parameters` as its one
// argument (paths here may hold blanks), in `directory` where one is given.
// NOTEPAD.EXE in the Windows directory (the name in any letter case) does
// not exist here: it stands for the desktop's viewer, `xdg-open` on the
// parameter. Otherwise the file is started when it exists and may be
// executed. Never through a shell. The verb and the show command are
// accepted and not used: programs here are opened and shown as they choose.
int ShellExecute(QWidget *owner, std::optional<std::string_view> verb, std::string_view file,
                 std::optional<std::string_view> parameters, std::optional<std::string_view> directory,
                 int showCommand);

namespace testhook {

struct Started {
    std::string program; // "xdg-open" for the viewer
    std::vector<std::string> arguments;
    std::string directory;
};

// While one exists, what would be started is recorded instead of started.
class ShellExecuteRecorder {
public:
    ShellExecuteRecorder();
    ~ShellExecuteRecorder();
    ShellExecuteRecorder(const ShellExecuteRecorder &) = delete;
    ShellExecuteRecorder &operator=(const ShellExecuteRecorder &) = delete;

    std::vector<Started> started;

private:
    ShellExecuteRecorder *previous_;
};

} // namespace testhook
} // namespace platform
