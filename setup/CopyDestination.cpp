/*
 * Turns a file's expanded name and its entry's destination kind into a full path.
 * installedFileName strips the folders first; copyDestinationPath then picks the directory and
 * yields nothing for an empty name, so a name without a usable last part ends there.
 */
#include "setup/CopyDestination.h"

#include "platform/Paths.h"

#include <algorithm>

namespace setup {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

std::string installedFileName(const std::string &expandedName)
{
    // base() points just past the separator found, or to the start where there is none:
    // "a\b/c.txt" gives "c.txt".
    const auto last = std::find_if(expandedName.rbegin(), expandedName.rend(), isSeparator);
    std::string name(last.base(), expandedName.end());
    if (name == "." || name == "..")
        name.clear();
    return name;
}

std::optional<std::string> copyDestinationPath(const SetupRun &run, const FileEntry &entry, const std::string &fileName)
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
        // FirstSubdirectory itself stands for directories[0], the next value for directories[1]; a
        // kind past the list falls through to nothing.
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
