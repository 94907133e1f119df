#include "setup/CopyBlocks.h"

#include "platform/LZExpand.h"
#include "platform/OpenWithoutWaiting.h"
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

// Empties the opened destination, unless it is the source itself (the
// installation folder chosen as the destination, or a link to the source
// there): emptied, that would lose what is still to be read, and a
// compressed source would go on reading its own expansion. What is no
// regular file has nothing to empty, as with O_TRUNC.
bool emptiedUnlessTheSource(const CopyItem &item, int destination)
{
    struct stat source { };
    struct stat opened { };
    if (::fstat(destination, &opened) != 0)
        return false;
    if (::stat(item.sourcePath.c_str(), &source) == 0 && source.st_dev == opened.st_dev
        && source.st_ino == opened.st_ino)
        return false;
    return !S_ISREG(opened.st_mode) || ::ftruncate(destination, 0) == 0;
}

} // namespace

int copyBlocks(SetupRun &run, CopyDialog &dialog, const CopyItem &item)
{
    // Emptied only once it is known not to be the source. A named pipe
    // without a reader fails at once rather than freezing the copy's dialog.
    const int destination = platform::OpenWithoutWaiting(item.destinationPath, O_WRONLY | O_CREAT, creationMode(item));
    if (destination < 0 || !emptiedUnlessTheSource(item, destination)) {
        if (destination >= 0)
            ::close(destination);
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
