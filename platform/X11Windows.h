#pragma once
// Top-level windows of the X11 display this program runs on.

#include "platform/FindWindow.h"

namespace platform::x11 {

// Whether this program draws on an X11 display.
bool Available();

// As FindWindow, over the window manager's client list, or the root
// window's children where no window manager keeps one.
std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title);

// Passes the files another copy hands to `window` (FindWindow's OpenFiles)
// to `openFiles`, for as long as the window lives.
void ReceiveFiles(QWidget &window, OpenFilesHandler openFiles);

} // namespace platform::x11
