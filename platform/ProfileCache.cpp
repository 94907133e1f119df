#include "platform/ProfileCache.h"

#include "platform/ProfileLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>

namespace platform::profile {
namespace {

std::string lowered(std::string_view name)
{
    std::string result(name);
    for (char &c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}

std::string_view withoutQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// What tells one state of a file from another without reading it.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit Identity(const struct stat &status)
        : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim),
          changed(status.st_ctim)
    {
    }
    friend bool operator==(const Identity &a, const Identity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
               && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
               && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

// File times move in clock ticks, so a file changed again within the tick of
// its last change can keep every time it had. A parse is kept only once the
// file's last change is older than any tick.
bool settled(const Identity &identity)
{
    constexpr long long settleNanoseconds = 100'000'000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long age = (static_cast<long long>(now.tv_sec) - identity.changed.tv_sec) * 1'000'000'000LL
                          + (now.tv_nsec - identity.changed.tv_nsec);
    return age >= settleNanoseconds;
}

struct Kept {
    std::string path;
    Identity identity;
    std::shared_ptr<const ParsedProfile> profile;
};

// Few files are asked at once: the script, the system settings file.
constexpr std::size_t keptFiles = 8;

std::mutex keptMutex;
std::vector<Kept> kept;  // most recently used first

const std::shared_ptr<const ParsedProfile> &emptyProfile()
{
    static const auto empty = std::make_shared<const ParsedProfile>("");
    return empty;
}

// Opens without waiting (a named pipe would wait for a writer); a file that
// is no regular file reads as missing.
int openRegular(const std::filesystem::path &file, std::optional<Identity> &identity)
{
    int fd;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    struct stat status{};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0)
        identity.emplace(status);
    return fd;
}

bool readAll(int fd, std::string &content)
{
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        content.append(block, std::size_t(got));
    }
}

void keep(Kept entry)
{
    kept.insert(kept.begin(), std::move(entry));
    if (kept.size() > keptFiles)
        kept.pop_back();
}

} // namespace

const std::string *Section::value(std::string_view key) const
{
    const auto found = byKey.find(lowered(key));
    return found == byKey.end() ? nullptr : &entries[found->second].second;
}

ParsedProfile::ParsedProfile(std::string_view content)
{
    constexpr std::size_t none = std::size_t(-1);
    std::size_t current = none;  // lines before the first section belong to none
    while (!content.empty()) {
        const Line line = parseLine(takeLine(content));
        if (line.kind == Line::Kind::Section) {
            const bool isNew = byName_.try_emplace(lowered(line.name), sections_.size()).second;
            current = isNew ? sections_.size() : none;
            if (isNew)
                sections_.emplace_back();
        } else if (line.kind == Line::Kind::Entry && current != none) {
            Section &section = sections_[current];
            if (section.byKey.try_emplace(lowered(line.name), section.entries.size()).second)
                section.entries.emplace_back(line.name, withoutQuotes(line.value));
        }
    }
}

const Section *ParsedProfile::section(std::string_view name) const
{
    const auto found = byName_.find(lowered(name));
    return found == byName_.end() ? nullptr : &sections_[found->second];
}

std::shared_ptr<const ParsedProfile> CachedProfile(const std::filesystem::path &file)
{
    const std::string path = file.string();
    std::lock_guard lock(keptMutex);
    const auto known = std::find_if(kept.begin(), kept.end(), [&](const Kept &k) { return k.path == path; });
    struct stat status{};
    if (known != kept.end() && ::stat(file.c_str(), &status) == 0 && Identity(status) == known->identity) {
        std::rotate(kept.begin(), known, known + 1);
        return kept.front().profile;
    }
    if (known != kept.end())
        kept.erase(known);

    std::optional<Identity> before;
    const int fd = openRegular(file, before);
    if (fd < 0)
        return emptyProfile();
    std::string content;
    const bool read = readAll(fd, content);
    struct stat after{};
    const bool unchanged = ::fstat(fd, &after) == 0 && Identity(after) == *before;
    ::close(fd);
    if (!read)
        return emptyProfile();
    auto profile = std::make_shared<const ParsedProfile>(content);
    if (unchanged && settled(*before))
        keep({path, *before, profile});
    return profile;
}

void ForgetProfile(const std::filesystem::path &file)
{
    const std::string path = file.string();
    std::lock_guard lock(keptMutex);
    std::erase_if(kept, [&](const Kept &k) { return k.path == path; });
}

} // namespace platform::profile
