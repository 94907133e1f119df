#pragma once
// Placing a top-level window by its outer rectangle, the window manager's
// frame included, as the original system sized and placed windows.

#include <QMargins>

class QRect;
class QWidget;

namespace platform {

// The frame around the top-level `window` as far as Qt knows it now
// (nothing before the window manager has told it).
QMargins KnownFrame(const QWidget &window);

// Gives `window`, not shown yet, the outer rectangle `outer`. Where the
// window manager tells its frame in advance, the window is shown at that
// size at once; otherwise it is fitted once the window manager has framed
// it (unless it has been resized meanwhile). Exact without a window manager.
void PlaceOuterFrame(QWidget &window, const QRect &outer);

// Keeps the top-level `window` above every window that is not, or not;
// shown or not, it keeps its native window.
void SetStaysOnTop(QWidget &window, bool onTop);

} // namespace platform
