#include "platform/ProfileCache.h"

#include "platform/AsciiCase.h"
#include "platform/ProfileLines.h"
#include "platform/ReadAll.h"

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
        : device(status.st_dev),
          inode(status.st_ino),
          size(status.st_size),
          modified(status.st_mtim),
          changed(status.st_ctim)
    { }
    friend bool operator==(const Identity &a, const Identity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec
               && a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec
               && a.changed.tv_nsec == b.changed.tv_nsec;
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
std::vector<Kept> kept; // most recently used first

const std::shared_ptr<const ParsedProfile> &emptyProfile()
{
    static const auto empty = std::make_shared<const ParsedProfile>("");
    return empty;
}

enum class Reading {
    Read,
    Missing,
    Failed
};

// Reads a regular file whole. The open does not wait (a named pipe would
// wait for a writer), and a file that is no regular file is not read.
// `identity` tells the file's state where it stayed the same throughout.
Reading readRegular(const std::filesystem::path &file, std::string &content, std::optional<Identity> &identity)
{
    content.clear();
    int fd;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? Reading::Missing : Reading::Failed;
    struct stat before { };
    struct stat after { };
    const bool read = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) && ReadAll(fd, content);
    if (read && ::fstat(fd, &after) == 0 && Identity(after) == Identity(before))
        identity.emplace(before);
    ::close(fd);
    return read ? Reading::Read : Reading::Failed;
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
    const auto found = byKey.find(AsciiLowered(key));
    return found == byKey.end() ? nullptr : &entries[found->second].second;
}

ParsedProfile::ParsedProfile(std::string_view content)
{
    constexpr std::size_t none = std::size_t(-1);
    std::size_t current = none; // lines before the first section belong to none
    while (!content.empty()) {
        const Line line = parseLine(takeLine(content));
        if (line.kind == Line::Kind::Section) {
            const bool isNew = byName_.try_emplace(AsciiLowered(line.name), sections_.size()).second;
            current = isNew ? sections_.size() : none;
            if (isNew)
                sections_.emplace_back();
        } else if (line.kind == Line::Kind::Entry && current != none) {
            Section &section = sections_[current];
            if (section.byKey.try_emplace(AsciiLowered(line.name), section.entries.size()).second)
                section.entries.emplace_back(line.name, withoutQuotes(line.value));
        }
    }
}

const Section *ParsedProfile::section(std::string_view name) const
{
    const auto found = byName_.find(AsciiLowered(name));
    return found == byName_.end() ? nullptr : &sections_[found->second];
}

std::shared_ptr<const ParsedProfile> CachedProfile(const std::filesystem::path &file)
{
    const std::string path = file.string();
    std::lock_guard lock(keptMutex);
    const auto known = std::find_if(kept.begin(), kept.end(), [&](const Kept &k) { return k.path == path; });
    struct stat status { };
    if (known != kept.end() && ::stat(file.c_str(), &status) == 0 && Identity(status) == known->identity) {
        std::rotate(kept.begin(), known, known + 1);
        return kept.front().profile;
    }
    if (known != kept.end())
        kept.erase(known);

    std::string content;
    std::optional<Identity> identity;
    if (readRegular(file, content, identity) != Reading::Read)
        return emptyProfile();
    auto profile = std::make_shared<const ParsedProfile>(content);
    if (identity && settled(*identity))
        keep({path, *identity, profile});
    return profile;
}

bool ReadProfileFile(const std::filesystem::path &file, std::string &content)
{
    std::optional<Identity> ignored;
    return readRegular(file, content, ignored) != Reading::Failed;
}

void ForgetProfile(const std::filesystem::path &file)
{
    const std::string path = file.string();
    std::lock_guard lock(keptMutex);
    std::erase_if(kept, [&](const Kept &k) { return k.path == path; });
}

} // namespace platform::profile
