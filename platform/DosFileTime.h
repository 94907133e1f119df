#pragma once
// A file's last-write date and time in the two 16-bit words DOS keeps:
// date = (year - 1980) * 512 + month * 32 + day,
// time = hours * 2048 + minutes * 32 + seconds / 2,
// taken from and given to the file's modification time in local time.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

namespace platform {

struct DosDateTime {
    std::uint16_t date = 0;
    std::uint16_t time = 0;

    friend bool operator==(const DosDateTime &, const DosDateTime &) = default;
};

// Times before 1980 give 1 January 1980, 00:00:00; times after the last
// that the words hold (31 December 2107, 23:59:58) give that one. Odd
// seconds are rounded down.
DosDateTime DosDateTimeFromTime(std::time_t time);

// The local time that the words name; fields out of their ranges are carried
// over as the C library's mktime carries them.
std::time_t TimeFromDosDateTime(DosDateTime words);

// Of an open file descriptor, or of the file at a path (a folder too);
// nothing where it cannot be asked.
std::optional<DosDateTime> GetFileDosDateTime(int fd);
std::optional<DosDateTime> GetFileDosDateTime(const std::filesystem::path &file);

// Makes the words the file's modification time; its access time stays.
bool SetFileDosDateTime(int fd, DosDateTime words);
bool SetFileDosDateTime(const std::filesystem::path &file, DosDateTime words);

} // namespace platform
