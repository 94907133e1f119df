#include "platform/FindWindow.h"

#include "platform/LocalWindows.h"
#include "platform/X11Windows.h"

namespace platform {

std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title)
{
    if (x11::Available())
        return x11::FindWindow(title);
    return local::FindWindow(title);
}

void ListenForWindowSearches(QWidget &window)
{
    // Copies on other displays or without X11 ask through the socket.
    local::Listen(window);
}

} // namespace platform
