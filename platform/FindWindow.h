#pragma once
// Finding another program's top-level window by its exact title, and
// bringing it forward: the way a second copy of the program finds the first.
//
// On X11 the search covers every top-level window the window manager lists.
// Elsewhere each running copy answers on a per-user local socket
// (WindowTitleListener), and the search asks them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

class TopLevelWindow {
public:
    virtual ~TopLevelWindow() = default;
    virtual bool IsIconic() = 0;
    // Shows a minimised window at its normal size and place.
    virtual void ShowNormal() = 0;
    virtual void BringToTop() = 0;
    // Hands the program that owns the window full paths of files to open.
    virtual void OpenFiles(const std::vector<std::string> &paths) = 0;
};

// What a window does with the files another copy hands it; called from
// the event loop, never inside a search.
using OpenFilesHandler = std::function<void(const std::vector<std::string> &paths)>;

// The first top-level window, of any program, titled exactly `title`.
std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title);

// Answers searches made through the local socket for `window`'s title,
// brings `window` forward when asked, and passes the files handed to it,
// through the socket or (on X11) the window itself, to `openFiles`. Lives
// as long as the window; a child object of it.
void ListenForWindowSearches(QWidget &window, OpenFilesHandler openFiles = {});

} // namespace platform
