#pragma once
// Top-level windows of the X11 display this program runs on.

#include "platform/FindWindow.h"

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

} // namespace platform::x11
