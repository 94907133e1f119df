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

void ListenForWindowSearches(QWidget &window, OpenFilesHandler openFiles)
{
    // Copies on other displays or without X11 ask through the socket.
    local::Listen(window, openFiles);
    if (x11::Available() && openFiles)
        x11::ReceiveFiles(window, openFiles);
}

} // namespace platform
