#include "setup/CopyBlocks.h"

#include "platform/LZExpand.h"
#include "platform/WriteAll.h"
#include "setup/CopyDialog.h"
#include "setup/CopyFailure.h"
#include "setup/CopyProgress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace setup {
namespace {

constexpr int blockSize = 2048;

// A new file may be run where its source may, so that an installed program
// starts; it is writable whatever the source, so that a later run can
// replace it. A file written over keeps its own permissions.
mode_t creationMode(const CopyItem &item)
{
    struct stat status { };
    if (::stat(item.sourcePath.c_str(), &status) != 0)
        return 0666;
    return 0666 | (status.st_mode & 0111);
}

int fillDestination(SetupRun &run, CopyDialog &dialog, const CopyItem &item, int destination)
{
    char block[blockSize];
    int got;
    do {
        got = platform::LZRead(item.source, block, blockSize);
        if (got < 0) {
            reportCopyFailure(dialog, got);
            return 2;
        }
        if (platform::WriteAll(destination, std::string_view(block, static_cast<std::size_t>(got))) != 0) {
            reportCopyFailure(dialog, platform::LZERROR_WRITE);
            return 2;
        }
        run.bytesCopied += static_cast<std::uint32_t>(got);
        run.progressPercent = copyProgressPercent(run.bytesCopied, run.settings.spaceRequired);
        dialog.drawProgress(run.progressPercent);
        dialog.dispatchOneMessage();
        if (run.cancelRequested)
            return 1;
    } while (got == blockSize);
    // A compressed file whose data end away from its recorded length tells
    // so on the read after its last bytes, which are all written by now.
    if (got > 0 && (got = platform::LZRead(item.source, block, blockSize)) < 0) {
        reportCopyFailure(dialog, got);
        return 2;
    }
    if (item.sourceTime)
        platform::SetFileDosDateTime(destination, *item.sourceTime);
    return 0;
}

} // namespace

int copyBlocks(SetupRun &run, CopyDialog &dialog, const CopyItem &item)
{
    const int destination =
        ::open(item.destinationPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, creationMode(item));
    if (destination < 0) {
        reportCopyFailure(dialog, platform::LZERROR_BADOUTHANDLE);
        return 2;
    }
    int result = fillDestination(run, dialog, item, destination);
    // Written data can still be lost when the file is closed.
    if (::close(destination) != 0 && result == 0) {
        reportCopyFailure(dialog, platform::LZERROR_WRITE);
        result = 2;
    }
    return result;
}

} // namespace setup
