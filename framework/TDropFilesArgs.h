#pragma once
// Files dropped from the file manager, as the drop delivered them: full
// paths, in order. Routed as an event to the window that opens them.

#include <string>
#include <vector>

class QMimeData;

struct TDropFilesArgs {
    static constexpr int Event = 0x0233; // the system's number for dropped files
    std::vector<std::string> paths;

    // The local files a drag carries, in its order; none for other data.
    static TDropFilesArgs FromMimeData(const QMimeData *data);
};
