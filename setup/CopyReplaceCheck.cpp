/*
 * Decides whether a file that is already installed gives way to the source, by the entry's copy
 * rule: date, never, the user's answer, or version; any other rule copies. The version check also
 * replaces the item's source handle, which the caller goes on to use and close.
 */
#include "setup/CopyReplaceCheck.h"

#include "platform/LZExpand.h"
#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"
#include "setup/CopyFailure.h"
#include "setup/FileVersionString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

bool sourceIsNotOlder(const CopyItem &item)
{
    const platform::DosDateTime source = item.sourceTime.value_or(platform::DosDateTime{});
    const platform::DosDateTime installed =
        platform::GetFileDosDateTime(item.destinationPath).value_or(platform::DosDateTime{});
    // The time counts only within the same date, and an equal stamp is not older, so a file with
    // the same stamp is copied again.
    if (source.date != installed.date)
        return source.date > installed.date;
    return source.time >= installed.time;
}

bool userAllowsOverwrite(CopyDialog &dialog, const FileEntry &entry, const CopyItem &item)
{
    const std::string text =
        item.destinationPath + ", \"" + entry.description + "\" already exists.\nDo you wish to overwrite it?";
    return platform::Report(dialog.window(), {text, "File Already Exists", platform::Icon::Question},
                            platform::Buttons::YesNo)
           == platform::Answer::Yes;
}

Replacement copyUnless(bool keep) { return keep ? Replacement::Keep : Replacement::Copy; }

// The version of a compressed source can only be read once it is expanded,
// so it is expanded into a scratch file beside the Windows directory's files.
// A scratch file that cannot be made or filled would read as "no version"
// and so as older than any: that is reported instead.
Replacement versionIsNotLower(const SetupRun &run, CopyDialog &dialog, CopyItem &item)
{
    const std::string scratchDirectory = run.paths.windowsDirectory + "/DRIMSEND.!!!";
    ::mkdir(scratchDirectory.c_str(), 0700);
    const std::string scratchFile = scratchDirectory + "/" + item.fileName;
    const int scratch = ::open(scratchFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Stands as the error when the scratch file could not be opened.
    long expanded = platform::LZERROR_BADOUTHANDLE;
    if (scratch >= 0) {
        expanded = platform::LZCopy(item.source, scratch);
        // A failed close can mean lost data, but an earlier expansion error keeps its own code.
        if (::close(scratch) != 0 && expanded >= 0)
            expanded = platform::LZERROR_WRITE;
    }
    // LZCopy has moved this handle through the source, so a new one is opened for copyBlocks to
    // read from the start.
    platform::LZClose(item.source);
    item.source = platform::LZOpenFile(item.sourcePath);

    std::string newVersion;
    if (expanded >= 0)
        newVersion = fileVersionString(scratchFile);
    const std::string oldVersion = fileVersionString(item.destinationPath);
    // Removed before the rmdir below, which succeeds only on an empty directory.
    if (scratch >= 0)
        ::unlink(scratchFile.c_str());
    ::rmdir(scratchDirectory.c_str());
    if (expanded < 0) {
        reportCopyFailure(dialog, int(expanded));
        return Replacement::Failed;
    }
    // Compared as text: equal strings copy, and an empty one sorts below any other, so a source
    // without a version leaves an installed file that has one.
    return copyUnless(newVersion < oldVersion);
}

} // namespace

Replacement replacesInstalledFile(const SetupRun &run, CopyDialog &dialog, const FileEntry &entry, CopyItem &item)
{
    switch (entry.copyRule) {
    case CopyRule::ByDate:
        return copyUnless(!sourceIsNotOlder(item));
    case CopyRule::Never:
        return Replacement::Keep;
    case CopyRule::Prompt:
        return copyUnless(!userAllowsOverwrite(dialog, entry, item));
    case CopyRule::ByVersion:
        return versionIsNotLower(run, dialog, item);
    default:
        return Replacement::Copy;
    }
}

} // namespace setup
