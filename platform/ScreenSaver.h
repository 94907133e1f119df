#pragma once
// Starts the desktop's screen saver at once, as configured there.

#include <string>
#include <vector>

namespace platform {

// False when it could not be started.
bool ActivateScreenSaver();

namespace testhook {
// While one exists, the command that would start the screen saver is
// recorded instead of run.
class ScreenSaverRecorder {
public:
    ScreenSaverRecorder();
    ~ScreenSaverRecorder();
    ScreenSaverRecorder(const ScreenSaverRecorder &) = delete;
    ScreenSaverRecorder &operator=(const ScreenSaverRecorder &) = delete;
    std::vector<std::vector<std::string>> started;

private:
    ScreenSaverRecorder *previous_;
};
} // namespace testhook
} // namespace platform
