/*
 * Takes one script entry from source to installed file. copyOneFile waits for the disk, reads the
 * source's time, opens the source and closes it again; in between, copyOpenSource works out the
 * destination, asks replacesInstalledFile where a file is already there, and hands over to
 * copyBlocks. They share one CopyItem, filled in step by step.
 */
#include "setup/CopyOneFile.h"

#include "platform/LZExpand.h"
#include "setup/CopyBlocks.h"
#include "setup/CopyDestination.h"
#include "setup/CopyDialog.h"
#include "setup/CopyDiskPrompt.h"
#include "setup/CopyFailure.h"
#include "setup/CopyReplaceCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace setup {
namespace {

// Scripts write their names DOS-style.
std::string sourcePathOf(const SetupRun &run, const FileEntry &entry)
{
    std::string name = entry.sourceName;
    std::replace(name.begin(), name.end(), '\\', '/');
    // No separator is added, so sourceDirectory has to end with one.
    return run.paths.sourceDirectory + name;
}

int copyOpenSource(SetupRun &run, CopyDialog &dialog, const FileEntry &entry, CopyItem &item)
{
    std::string expanded;
    platform::GetExpandedName(item.sourcePath, expanded);
    item.fileName = installedFileName(expanded);
    const auto destination = copyDestinationPath(run, entry, item.fileName);
    if (!destination) {
        reportCopyFailure(dialog, platform::LZERROR_BADOUTHANDLE);
        return 2;
    }
    item.destinationPath = *destination;

    // Set before the replace check, so that the dialog already names the file while a question is
    // open.
    dialog.setItemText(copyDescriptionText, entry.description);
    dialog.setItemText(copySourceText, item.sourcePath);
    dialog.setItemText(copyDestinationText, item.destinationPath);

    std::error_code unknown;
    if (std::filesystem::exists(item.destinationPath, unknown)) {
        switch (replacesInstalledFile(run, dialog, entry, item)) {
        case Replacement::Copy:
            break;
        case Replacement::Keep:
            return 0;
        case Replacement::Failed:
            return 2;
        }
    }
    return copyBlocks(run, dialog, item);
}

} // namespace

int copyOneFile(SetupRun &run, CopyDialog &dialog, const FileEntry &entry)
{
    CopyItem item;
    item.sourcePath = sourcePathOf(run, entry);
    if (!waitForSourceDisk(dialog, entry, item.sourcePath))
        return 1;
    item.sourceTime = platform::GetFileDosDateTime(item.sourcePath);
    item.source = platform::LZOpenFile(item.sourcePath);
    const int result = copyOpenSource(run, dialog, entry, item);
    // Closes the handle the item holds now, which may not be the one opened above, as the version
    // check reopens the source.
    platform::LZClose(item.source);
    return result;
}

} // namespace setup
