#pragma once
// Top-level windows of the X11 display this program runs on.

#include "platform/FindWindow.h"

#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

namespace platform::x11 {

// Whether this program draws on an X11 display.
bool Available();

// As FindWindow, over the window manager's client list, or the root
// window's children where no window manager keeps one.
std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title);

// Leaves the minimise button off `dialog`, a window not yet shown, under
// window managers that give every dialog one and take it off only for
// certain window types: Openbox, where minimising a dialog also hides the
// window it stands over, keeps it off toolbars. Elsewhere nothing changes.
void KeepMinimiseButtonOff(QWidget *dialog);
enum class KeyboardMoveResize {
    Move,
    Size
};
// Hands `window` to the window manager for a move or a resize by the arrow
// keys, Enter ending it, as the system menu's Move and Size do. False where
// no window manager takes such requests.
bool StartKeyboardMoveResize(QWidget &window, KeyboardMoveResize what);
// From now on, every dialog of the program (its own, the file and print
// dialogs, the message boxes) is shown as KeepMinimiseButtonOff leaves it.
void KeepMinimiseButtonsOffDialogs();
// Passes the files another copy hands to `window` (FindWindow's OpenFiles)
// to `openFiles`, for as long as the window lives.
void ReceiveFiles(QWidget &window, OpenFilesHandler openFiles);

// The frame the window manager puts around the top-level `window`, asked
// for before the window is first shown where the window manager can tell
// it in advance; waits at most `wait` for the answer. Nothing where no
// window manager runs or none answers.
std::optional<QMargins> FrameExtents(QWidget &window, std::chrono::milliseconds wait);

// Whether a window manager runs on the display.
bool WindowManagerRuns();

// Calls `known` once, the first time the window manager states the frame
// it has put around `window`.
void WhenFrameExtentsKnown(QWidget &window, std::function<void(const QMargins &)> known);

} // namespace platform::x11
