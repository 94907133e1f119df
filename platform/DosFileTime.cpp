#include "platform/DosFileTime.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr int firstYear = 1980;
constexpr int lastYear = firstYear + 127;

DosDateTime wordsOf(const std::tm &local)
{
    DosDateTime words;
    words.date =
        static_cast<std::uint16_t>((local.tm_year + 1900 - firstYear) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
    words.time = static_cast<std::uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + local.tm_sec / 2);
    return words;
}

// The access and modification times that give the file the words' time and
// leave its access time alone.
bool modificationOnly(DosDateTime words, struct timespec (&times)[2])
{
    const std::time_t time = TimeFromDosDateTime(words);
    if (time == static_cast<std::time_t>(-1))
        return false;
    times[0] = {0, UTIME_OMIT};
    times[1] = {time, 0};
    return true;
}

} // namespace

DosDateTime DosDateTimeFromTime(std::time_t time)
{
    std::tm local{};
    const bool known = ::localtime_r(&time, &local) != nullptr;
    // A leap second (60) would carry into the minutes.
    if (local.tm_sec > 59)
        local.tm_sec = 59;
    // A time the C library cannot hold as a local time lies centuries away,
    // on the side its sign says.
    // (Years are compared as the C library counts them, from 1900, which
    // cannot overflow.)
    if (!known)
        local.tm_year = time > 0 ? lastYear + 1 - 1900 : firstYear - 1 - 1900;
    if (local.tm_year < firstYear - 1900) {
        local = std::tm{};
        local.tm_mday = 1;
        local.tm_year = firstYear - 1900;
    } else if (local.tm_year > lastYear - 1900) {
        local = std::tm{};
        local.tm_sec = 58;
        local.tm_min = 59;
        local.tm_hour = 23;
        local.tm_mday = 31;
        local.tm_mon = 11;
        local.tm_year = lastYear - 1900;
    }
    return wordsOf(local);
}

std::time_t TimeFromDosDateTime(DosDateTime words)
{
    std::tm local{};
    local.tm_year = firstYear + (words.date >> 9) - 1900;
    local.tm_mon = ((words.date >> 5) & 0x0F) - 1;
    local.tm_mday = words.date & 0x1F;
    local.tm_hour = words.time >> 11;
    local.tm_min = (words.time >> 5) & 0x3F;
    local.tm_sec = (words.time & 0x1F) * 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::optional<DosDateTime> GetFileDosDateTime(int fd)
{
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return DosDateTimeFromTime(status.st_mtim.tv_sec);
}

std::optional<DosDateTime> GetFileDosDateTime(const std::filesystem::path &file)
{
    struct stat status { };
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return DosDateTimeFromTime(status.st_mtim.tv_sec);
}

bool SetFileDosDateTime(int fd, DosDateTime words)
{
    struct timespec times[2];
    return modificationOnly(words, times) && ::futimens(fd, times) == 0;
}

bool SetFileDosDateTime(const std::filesystem::path &file, DosDateTime words)
{
    struct timespec times[2];
    return modificationOnly(words, times) && ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

} // namespace platform
