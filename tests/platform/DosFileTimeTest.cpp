/*
 * Checks the conversion between system times and the two 16-bit DOS words for date and clock,
 * first on bare values, then on the modification time of real files. The words hold local time, so
 * each test first sets the time zone of the whole process through an object that puts the old one
 * back. Times outside the years 1980 to 2107 must come out as the nearest end of that range, even
 * where the C library cannot turn them into local time.
 */
#include "platform/DosFileTime.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

using namespace platform;

namespace {

// The time zone of the process, for one test.
class TimeZone {
public:
    // The old TZ is copied before setenv may overwrite it. tzset makes the C library take up the
    // new zone, and the destructor calls it again after restoring the variable.
    explicit TimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the variable a second time, perhaps in the middle of a later test.
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    std::optional<std::string> old_;
};

// Takes the year and month as people write them, while tm counts years from 1900 and months from
// 0. timegm reads the fields as UTC whatever TZ says, so the cases do not depend on the zone.
std::time_t utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return ::timegm(&t);
}

} // namespace

TEST(DosFileTime, WordsOfTimes)
{
    TimeZone zone("UTC0");
    // The date is years since 1980 times 512, plus month times 32, plus day; the clock is hour
    // times 2048, plus minute times 32, plus half the seconds. So 13:45:59 on 29 February 2024
    // gives year 44 and second 29, the odd second lost. The lowest date is 1 January 1980, 32 + 1
    // = 33, and seven bits of year end at 127, which is 2107.
    const struct {
        const char *name;
        std::time_t time;
        std::uint16_t date, clock;
    } cases[] = {
        {"first day", utc(1980, 1, 1, 0, 0, 0), 33, 0},
        {"leap day, odd second", utc(2024, 2, 29, 13, 45, 59), (44 << 9) | (2 << 5) | 29, 13 * 2048 + 45 * 32 + 29},
        {"even second", utc(1999, 12, 31, 23, 59, 58), (19 << 9) | (12 << 5) | 31, 23 * 2048 + 59 * 32 + 29},
        {"last that fits", utc(2107, 12, 31, 23, 59, 58), (127 << 9) | (12 << 5) | 31, 23 * 2048 + 59 * 32 + 29},
        {"before 1980", utc(1970, 1, 1, 0, 0, 0), 33, 0},
        {"after 2107", utc(2200, 6, 1, 12, 0, 0), (127 << 9) | (12 << 5) | 31, 23 * 2048 + 59 * 32 + 29},
        // Past what the C library's local time holds (a year beyond an int).
        {"far past 2107", std::time_t{100'000'000'000'000'000}, (127 << 9) | (12 << 5) | 31, 23 * 2048 + 59 * 32 + 29},
        {"the last time there is", std::numeric_limits<std::time_t>::max(), (127 << 9) | (12 << 5) | 31,
         23 * 2048 + 59 * 32 + 29},
        {"far before 1980", std::time_t{-100'000'000'000'000'000}, 33, 0},
        {"the first time there is", std::numeric_limits<std::time_t>::min(), 33, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DosDateTime words = DosDateTimeFromTime(c.time);
        EXPECT_EQ(words.date, c.date);
        EXPECT_EQ(words.time, c.clock);
    }
}

TEST(DosFileTime, WordsAreLocalTime)
{
    // At three hours east, 22:30 on the 15th is 01:30 on the 16th, so the day changes along with
    // the hour.
    const std::time_t time = utc(1990, 6, 15, 22, 30, 0);
    TimeZone zone("XYZ-3"); // three hours east of UTC
    const DosDateTime words = DosDateTimeFromTime(time);
    EXPECT_EQ(words.date, (10 << 9) | (6 << 5) | 16);
    EXPECT_EQ(words.time, 1 * 2048 + 30 * 32);
    // The way back is exact only because the seconds are even.
    EXPECT_EQ(TimeFromDosDateTime(words), time);
}

TEST(DosFileTime, SetOnAFileAndReadBack)
{
    // The rule is spelled out in full: one hour ahead of UTC in winter, two from the last Sunday
    // in March to the last in October. The two dates below fall on either side of the change.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    testsupport::TempDir dir;
    const auto file = dir.write("FILE.TXT", "x");
    // The words below stand for 2 January 1995, 03:04:10, and 20 July 2005, 15:16:58.
    const DosDateTime cases[] = {
        {(15 << 9) | (1 << 5) | 2, 3 * 2048 + 4 * 32 + 5},     // winter
        {(25 << 9) | (7 << 5) | 20, 15 * 2048 + 16 * 32 + 29}, // summer
    };
    for (const DosDateTime &words : cases) {
        SCOPED_TRACE(words.date);
        ASSERT_TRUE(SetFileDosDateTime(file, words));
        EXPECT_EQ(GetFileDosDateTime(file), words);
        struct stat status { };
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // Read straight from the file system, so a mistake shared by the setter and the getter
        // would still show.
        EXPECT_EQ(status.st_mtim.tv_sec, TimeFromDosDateTime(words));
    }
    // A missing file gives no value at all, which keeps it apart from a file dated 1980.
    EXPECT_EQ(GetFileDosDateTime(dir / "MISSING"), std::nullopt);
    EXPECT_FALSE(SetFileDosDateTime(dir / "MISSING", cases[0]));
}

// A file system that holds 64-bit times (tmpfs) can date a file beyond any
// local time; such a file is the newest there is, not the oldest.
TEST(DosFileTime, AFileDatedBeyondAnyLocalTime)
{
    TimeZone zone("UTC0");
    const std::filesystem::path folder = "/dev/shm";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no tmpfs at /dev/shm";
    // mkstemp writes the real name over the six X's in place, so the string must be writable and
    // afterwards names the file.
    std::string pattern = (folder / "varnolt-dos-time-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    const struct {
        const char *name;
        std::time_t time;
        DosDateTime words;
    } cases[] = {
        {"far past 2107",
         std::time_t{100'000'000'000'000'000},
         {(127 << 9) | (12 << 5) | 31, 23 * 2048 + 59 * 32 + 29}},
        {"far before 1980", std::time_t{-100'000'000'000'000'000}, {33, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first entry is the access time, which is left alone; the second is the modification
        // time.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {c.time, 0}};
        ASSERT_EQ(::futimens(fd, times), 0);
        struct stat status { };
        ASSERT_EQ(::fstat(fd, &status), 0);
        // A file system may store a different time than it was asked to, and the expected words
        // would then not apply. The skip returns from the test at once, so the file is closed and
        // removed before it.
        if (status.st_mtim.tv_sec != c.time) {
            ::close(fd);
            ::unlink(pattern.c_str());
            GTEST_SKIP() << "the file system does not hold such a time";
        }
        // The open descriptor and the path must both give the same words.
        EXPECT_EQ(GetFileDosDateTime(fd), c.words);
        EXPECT_EQ(GetFileDosDateTime(std::filesystem::path(pattern)), c.words);
    }
    ::close(fd);
    ::unlink(pattern.c_str());
}
