#pragma once
// The full-screen background window behind the installer's dialogs: blue
// bands from black at the top, the product name large at the top left.

#include "setup/SetupRun.h"

#include <QColor>
#include <QWidget>

#include <string>

namespace setup {

enum class WindowMessage {
    Paint,
    Destroy
};

class BackgroundWindow;

// Paint draws the bands and the product name; Destroy discards SETUP.INI
// and posts the quit message. Returns true where the message was handled;
// everything else is the platform's default.
bool MAINWNDPROC(BackgroundWindow &window, WindowMessage message);

// "%s Setup" with the product name: the window's class and title.
std::string backgroundClassName(const SetupRun &run);

// The height of each of the 63 bands, one more than the client height
// divided by 63, so that the last reaches past the bottom edge.
int bandHeight(int clientHeight);
inline constexpr int bandCount = 63;
// Band i: blue (i * 4) mod 256, no red or green.
QColor bandColour(int band);

// A borderless window over the whole primary screen, black behind its
// bands, redrawn whenever its size changes. Not shown yet. Its destruction
// is Destroy.
class BackgroundWindow : public QWidget {
public:
    explicit BackgroundWindow(const SetupRun &run);
    ~BackgroundWindow() override;

    const SetupRun &run() const { return run_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const SetupRun &run_;
};

} // namespace setup
