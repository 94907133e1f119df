#pragma once
// Placing a top-level window by its outer rectangle, the window manager's
// frame included, as the original system sized and placed windows.

class QRect;
class QWidget;

namespace platform {

// Gives `window`, not shown yet, the outer rectangle `outer`. Where the
// window manager tells its frame in advance, the window is shown at that
// size at once; otherwise it is fitted once the window manager has framed
// it (unless it has been resized meanwhile). Exact without a window manager.
void PlaceOuterFrame(QWidget &window, const QRect &outer);

} // namespace platform
