#pragma once
// Replacing a file's content without ever leaving it half written.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Makes `bytes` the whole content of the file at `path`, or leaves it as it
// was. The bytes go to a new file beside it, reach the disk, and then take
// its place; the file keeps its owner, group and permission bits (a new one
// gets the usual ones), and a symbolic link is followed to the file it
// names, which is the one replaced. Where a new file cannot take its place
// as it was (its owner or group cannot be given to the new file, the folder
// may not be written, or it has other names as hard links) the file is
// written where it is, its old content kept in memory and put back if the
// writing fails. A file that may not be written is not replaced. On failure
// returns false, removes what it made, and puts the reason in `why`.
bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string *why);

// While one is alive on this thread, WriteFileAtomically syncs the folder of
// each file it replaces once, when the batch ends, rather than after every
// file: each file's bytes still reach the disk before they take the old
// file's place, so a crash leaves the old content or the new one, never a
// mix. For many files in few folders.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch &) = delete;
    FolderSyncBatch &operator=(const FolderSyncBatch &) = delete;

    // Called by WriteFileAtomically for each replaced file's folder.
    void add(const std::string &folder);

private:
    std::vector<std::string> folders_;
    FolderSyncBatch *outer_;
};

} // namespace platform
