#include "setup/CopyDestination.h"

#include "platform/Paths.h"

#include <algorithm>

namespace setup {
namespace {

bool
isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A script's subdirectory name may hold separators, but no part of it may
// go up.
bool
staysInside(const std::string &name)
{
    std::size_t start = 0;
    for (;;) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(), isSeparator);
        const std::size_t stop = static_cast<std::size_t>(end - name.begin());
        if (name.compare(start, stop - start, "..") == 0)
            return false;
        if (end == name.end())
            return true;
        start = stop + 1;
    }
}

} // namespace

std::string
installedFileName(const std::string &expandedName)
{
    const auto last = std::find_if(expandedName.rbegin(), expandedName.rend(), isSeparator);
    std::string name(last.base(), expandedName.end());
    if (name == "." || name == "..")
        name.clear();
    return name;
}

std::optional<std::string>
copyDestinationPath(const SetupRun &run, const FileEntry &entry, const std::string &fileName)
{
    if (fileName.empty())
        return std::nullopt;
    const int kind = static_cast<int>(entry.destination);
    const int first = static_cast<int>(DestinationKind::FirstSubdirectory);
    std::string directory;
    if (kind == static_cast<int>(DestinationKind::DestinationDirectory)) {
        directory = platform::NativePath(run.settings.destinationDirectory);
    } else if (kind == static_cast<int>(DestinationKind::SystemDirectory)) {
        directory = run.paths.systemDirectory;
    } else if (kind == static_cast<int>(DestinationKind::WindowsDirectory)) {
        directory = run.paths.windowsDirectory;
    } else if (kind >= first && static_cast<std::size_t>(kind - first) < run.directories.size()) {
        const std::string &name = run.directories[static_cast<std::size_t>(kind - first)].name;
        if (!staysInside(name))
            return std::nullopt;
        directory = platform::NativePath(run.settings.destinationDirectory + "\\" + name);
    } else {
        return std::nullopt;
    }
    return directory + "/" + fileName;
}

} // namespace setup
