#pragma once
// Finding another program's top-level window by its exact title, and
// bringing it forward: the way a second copy of the program finds the first.
//
// On X11 the search covers every top-level window the window manager lists.
// Elsewhere each running copy answers on a per-user local socket
// (WindowTitleListener), and the search asks them.

#include <memory>
#include <string_view>

class QWidget;

namespace platform {

class TopLevelWindow {
public:
    virtual ~TopLevelWindow() = default;
    virtual bool IsIconic() = 0;
    // Shows a minimised window at its normal size and place.
    virtual void ShowNormal() = 0;
    virtual void BringToTop() = 0;
};

// The first top-level window, of any program, titled exactly `title`.
std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title);

// Answers searches made through the local socket for `window`'s title, and
// brings `window` forward when asked. Lives as long as the window; a child
// object of it.
void ListenForWindowSearches(QWidget &window);

} // namespace platform
