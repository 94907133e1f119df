#include "platform/AtomicFile.h"

#include "platform/ReadAll.h"
#include "platform/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

thread_local FolderSyncBatch *currentBatch = nullptr;

void SyncFolder(const std::string &folder)
{
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

bool Fail(std::string *why, const std::string &what, int error)
{
    if (why)
        *why = what + ": " + std::strerror(error);
    return false;
}

std::string DirectoryOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's rule for links, which following them by hand would get past:
// in a sticky folder anyone may write to (/tmp), a link is followed only if
// it is our own or the folder owner's. Another user's link there could
// otherwise turn a save to "/tmp/notes.att" into one over a file of ours.
bool MayFollow(const std::string &link, const struct stat &st)
{
    struct stat folder { };
    if (stat(DirectoryOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || st.st_uid == geteuid() || st.st_uid == folder.st_uid;
}

// The file a chain of symbolic links ends at; the path itself when it is
// none. The end need not exist: writing through a dangling link makes it.
bool FollowLinks(std::string path, std::string &target, std::string *why)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        if (!MayFollow(path, st))
            return Fail(why, "cannot follow the link " + path, EACCES);
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0)
            return Fail(why, "cannot read the link " + path, errno);
        link.resize(std::size_t(length));
        path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return Fail(why, "cannot follow the link " + path, ELOOP);
}

mode_t DefaultMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool PutAt(int fd, std::string_view bytes)
{
    if (lseek(fd, 0, SEEK_SET) != 0)
        return false;
    if (const int error = platform::WriteAll(fd, bytes); error != 0) {
        errno = error;
        return false;
    }
    return ftruncate(fd, off_t(bytes.size())) == 0 && fsync(fd) == 0;
}

// Writes over the file itself, keeping its owner, group, permissions and
// links. Its old content is read first and room for the new one is taken
// before a byte changes, so a failure part way puts the old content back.
bool WriteInPlace(const std::string &target, std::string_view bytes, std::string *why)
{
    const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail(why, "cannot open " + target, errno);
    const auto fail = [&](const std::string &what) {
        const int error = errno;
        close(fd);
        return Fail(why, what, error);
    };
    std::string old;
    if (!ReadAll(fd, old))
        return fail("cannot read " + target);
    if (bytes.size() > old.size()) {
        const int error = posix_fallocate(fd, off_t(old.size()), off_t(bytes.size() - old.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            // Where the room is made by writing, part of it may have been.
            (void)!ftruncate(fd, off_t(old.size()));
            errno = error;
            return fail("no room for " + target);
        }
    }
    if (!PutAt(fd, bytes)) {
        const int error = errno;
        const bool restored = PutAt(fd, old);
        close(fd);
        return Fail(why,
                    restored ? "cannot write " + target
                             : "cannot write " + target + ", and its old content could not be put back",
                    error);
    }
    if (close(fd) != 0)
        return Fail(why, "cannot close " + target, errno);
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string *why)
{
    if (path.empty())
        return Fail(why, "no file name", ENOENT);
    std::string target;
    if (!FollowLinks(path, target, why))
        return false;

    mode_t mode = DefaultMode();
    struct stat old { };
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return Fail(why, target + " is not a regular file", EINVAL);
        // Renaming would get past a file's own write protection.
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(why, "cannot write " + target, errno);
        mode = old.st_mode & 07777;
        // A new file in its place would split it from its other names.
        if (old.st_nlink > 1)
            return WriteInPlace(target, bytes, why);
    } else if (errno != ENOENT) {
        return Fail(why, "cannot examine " + target, errno);
    }

    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = DirectoryOf(target) + "/." + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        // A file we may write in a folder we may not: written where it is.
        if (exists)
            return WriteInPlace(target, bytes, why);
        return Fail(why, "cannot create a file in " + DirectoryOf(target), errno);
    }

    const auto abandon = [&](const std::string &what) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Fail(why, what, error);
    };
    if (exists && fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only its owner (or the administrator) may give a file away: the
        // file is written where it is, so it keeps its owner and group.
        close(fd);
        unlink(temporary.c_str());
        return WriteInPlace(target, bytes, why);
    }
    if (const int error = platform::WriteAll(fd, bytes); error != 0) {
        errno = error;
        return abandon("cannot write " + temporary);
    }
    if (fchmod(fd, mode) != 0)
        return abandon("cannot set the permissions of " + temporary);
    if (fsync(fd) != 0)
        return abandon("cannot flush " + temporary);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(why, "cannot close " + temporary, error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        // In a folder with the sticky bit only a file's owner may replace it.
        if (exists && (error == EPERM || error == EACCES))
            return WriteInPlace(target, bytes, why);
        return Fail(why, "cannot replace " + target, error);
    }
    // The new name reaches the disk with its directory; failing here loses
    // nothing already written, so it is not reported.
    if (currentBatch)
        currentBatch->add(DirectoryOf(target));
    else
        SyncFolder(DirectoryOf(target));
    return true;
}

FolderSyncBatch::FolderSyncBatch() : outer_(currentBatch) { currentBatch = this; }

FolderSyncBatch::~FolderSyncBatch()
{
    currentBatch = outer_;
    for (const std::string &folder : folders_)
        SyncFolder(folder);
}

void FolderSyncBatch::add(const std::string &folder)
{
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
}

} // namespace platform
