#pragma once
// Top-level windows of the running copies of this program, found through
// the per-user local sockets on which each copy answers for its window.

#include "platform/FindWindow.h"

#include <filesystem>

namespace platform::local {

// The folder of the sockets: the user's runtime folder, or a folder of the
// user's own in the temporary folder.
std::filesystem::path SocketFolder();

std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title);
void Listen(QWidget &window, OpenFilesHandler openFiles);

} // namespace platform::local
