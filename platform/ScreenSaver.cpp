/*
 * Starts the desktop's screen saver through a detached xdg-screensaver process, or notes the
 * command in the current recorder and reports success.
 */
#include "platform/ScreenSaver.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform {
namespace {
testhook::ScreenSaverRecorder *recorder = nullptr;
}

bool ActivateScreenSaver()
{
    const std::vector<std::string> command{"xdg-screensaver", "activate"};
    if (recorder) {
        recorder->started.push_back(command);
        return true;
    }
    return QProcess::startDetached(QString::fromStdString(command[0]), {QString::fromStdString(command[1])});
}

namespace testhook {
// Recorders nest: the newest receives the commands, and its destructor restores the one before, so
// they must end in reverse order.
ScreenSaverRecorder::ScreenSaverRecorder() : previous_(recorder) { recorder = this; }
ScreenSaverRecorder::~ScreenSaverRecorder() { recorder = previous_; }
} // namespace testhook
} // namespace platform
