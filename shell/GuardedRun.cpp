/*
 * Runs the program inside a handler for std::exception and its descendants; anything else thrown
 * passes through to the caller.
 */
#include "shell/GuardedRun.h"

#include "platform/MessageBox.h"
#include "shell/StartupNotices.h"

#include <exception>

int GuardedRun(const std::function<int()> &run)
{
    try {
        return run();
    } catch (const std::exception &e) {
        platform::MessageBeep(platform::Beep::Exclamation);
        platform::MessageBox(nullptr, e.what(), shell::StartUpExceptionCaption, platform::Icon::None);
        return ExceptionExitCode;
    }
}
