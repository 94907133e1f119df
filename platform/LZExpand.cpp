#include "platform/LZExpand.h"

#include "platform/AsciiCase.h"
#include "platform/OpenWithoutWaiting.h"
#include "platform/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>

namespace platform {
namespace {

constexpr unsigned char magic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t headerSize = 14;
constexpr unsigned windowSize = 4096;
constexpr unsigned windowMask = windowSize - 1;

constexpr int endOfData = -1;
constexpr int readFailed = -2;

// One open source: a file descriptor read through a buffer, and for a
// compressed file the state of its expansion, kept between reads.
class LZFile {
public:
    explicit LZFile(int fd) : fd_(fd) { window_.fill(' '); }
    ~LZFile() { ::close(fd_); }
    LZFile(const LZFile &) = delete;
    LZFile &operator=(const LZFile &) = delete;

    // 0, or the error that makes the file unusable.
    int readHeader();
    bool compressed() const { return compressed_; }
    unsigned char recordedCharacter() const { return recorded_; }
    int read(unsigned char *out, int count);

private:
    bool fill(std::size_t atLeast);
    int nextByte();
    // Both add to `got`; 0 while all is well, else the error met.
    int readPlain(unsigned char *out, int count, int &got);
    int readCompressed(unsigned char *out, int count, int &got);
    int endOfCompressedData() const;
    void emit(unsigned char byte, unsigned char *out, int &got);

    int fd_;
    std::array<unsigned char, 4096> input_{};
    std::size_t inputAt_ = 0;
    std::size_t inputEnd_ = 0;
    bool inputFailed_ = false;

    bool compressed_ = false;
    unsigned char recorded_ = 0;
    std::uint32_t expandedLength_ = 0;
    std::uint32_t produced_ = 0;
    int error_ = 0;

    std::array<unsigned char, windowSize> window_;
    unsigned windowAt_ = windowSize - 16;
    unsigned control_ = 0;
    int controlBits_ = 0;
    unsigned matchAt_ = 0;
    int matchLeft_ = 0;
};

// Reads on until the buffer holds `atLeast` bytes past its read position,
// the file ends or reading fails; false only for a failure.
bool LZFile::fill(std::size_t atLeast)
{
    if (inputAt_ == inputEnd_)
        inputAt_ = inputEnd_ = 0;
    while (inputEnd_ - inputAt_ < atLeast && inputEnd_ < input_.size()) {
        const ssize_t got = ::read(fd_, input_.data() + inputEnd_, input_.size() - inputEnd_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            inputFailed_ = true;
            return false;
        }
        if (got == 0)
            break;
        inputEnd_ += static_cast<std::size_t>(got);
    }
    return true;
}

int LZFile::nextByte()
{
    if (inputAt_ == inputEnd_) {
        if (inputFailed_ || !fill(1))
            return readFailed;
        if (inputAt_ == inputEnd_)
            return endOfData;
    }
    return input_[inputAt_++];
}

int LZFile::readHeader()
{
    if (!fill(headerSize))
        return LZERROR_READ;
    const std::size_t have = inputEnd_ - inputAt_;
    if (have < sizeof magic || std::memcmp(input_.data(), magic, sizeof magic) != 0)
        return 0;
    if (have < headerSize)
        return LZERROR_READ;
    if (input_[8] != 'A')
        return LZERROR_UNKNOWNALG;
    compressed_ = true;
    recorded_ = input_[9];
    expandedLength_ = static_cast<std::uint32_t>(input_[10]) | static_cast<std::uint32_t>(input_[11]) << 8
                      | static_cast<std::uint32_t>(input_[12]) << 16 | static_cast<std::uint32_t>(input_[13]) << 24;
    inputAt_ = headerSize;
    return 0;
}

// The bytes expanded before an error are given first; the error comes with
// the next read and every one after it.
int LZFile::read(unsigned char *out, int count)
{
    if (error_ != 0)
        return error_;
    int got = 0;
    error_ = compressed_ ? readCompressed(out, count, got) : readPlain(out, count, got);
    return got > 0 || error_ == 0 ? got : error_;
}

int LZFile::readPlain(unsigned char *out, int count, int &got)
{
    while (got < count) {
        if (inputAt_ == inputEnd_) {
            if (!fill(1))
                return LZERROR_READ;
            if (inputAt_ == inputEnd_)
                break;
        }
        const std::size_t take = std::min(inputEnd_ - inputAt_, static_cast<std::size_t>(count - got));
        std::memcpy(out + got, input_.data() + inputAt_, take);
        inputAt_ += take;
        got += static_cast<int>(take);
    }
    return 0;
}

void LZFile::emit(unsigned char byte, unsigned char *out, int &got)
{
    out[got++] = byte;
    window_[windowAt_] = byte;
    windowAt_ = (windowAt_ + 1) & windowMask;
    ++produced_;
}

// The data end where the file does, at a whole item. Every other expander
// ignores the recorded length; here a length that disagrees with the data
// makes the end a read failure, so that a damaged file is not taken for a
// whole one.
int LZFile::endOfCompressedData() const { return produced_ == expandedLength_ ? 0 : LZERROR_READ; }

// Every pass takes input or gives a byte from a match of at most 18, so even
// garbage comes to an end.
int LZFile::readCompressed(unsigned char *out, int count, int &got)
{
    while (got < count) {
        if (matchLeft_ > 0) {
            const unsigned char byte = window_[matchAt_];
            matchAt_ = (matchAt_ + 1) & windowMask;
            --matchLeft_;
            emit(byte, out, got);
            continue;
        }
        if (controlBits_ == 0) {
            const int byte = nextByte();
            if (byte == endOfData)
                return endOfCompressedData();
            if (byte < 0)
                return LZERROR_READ;
            control_ = static_cast<unsigned>(byte);
            controlBits_ = 8;
        }
        // The last control byte may announce more items than follow.
        const int first = nextByte();
        if (first == endOfData)
            return endOfCompressedData();
        if (first < 0)
            return LZERROR_READ;
        const bool literal = control_ & 1;
        control_ >>= 1;
        --controlBits_;
        if (literal) {
            emit(static_cast<unsigned char>(first), out, got);
        } else {
            // A match cut in half is damage, not an end.
            const int high = nextByte();
            if (high < 0)
                return LZERROR_READ;
            matchAt_ = static_cast<unsigned>(first) | (static_cast<unsigned>(high) & 0xF0) << 4;
            matchLeft_ = (high & 0x0F) + 3;
        }
    }
    return 0;
}

std::map<int, std::unique_ptr<LZFile>> &openFiles()
{
    static std::map<int, std::unique_ptr<LZFile>> files;
    return files;
}

LZFile *fileOf(int handle)
{
    const auto found = openFiles().find(handle);
    return found == openFiles().end() ? nullptr : found->second.get();
}

// Opens a regular file for reading. Opening a named pipe waits for a writer,
// and a device or folder is no file to expand, so the open does not wait and
// only a regular file is kept.
int openRegularFile(const std::string &file)
{
    const int fd = OpenWithoutWaiting(file, O_RDONLY);
    if (fd < 0)
        return -1;
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opens and reads the header: the file, or the error in `error`.
std::unique_ptr<LZFile> openSource(const std::string &file, int &error)
{
    const int fd = openRegularFile(file);
    if (fd < 0) {
        error = LZERROR_BADINHANDLE;
        return nullptr;
    }
    auto source = std::make_unique<LZFile>(fd);
    error = source->readHeader();
    if (error != 0)
        return nullptr;
    return source;
}

// The name a compressed file expands to: where its name has a dot and ends
// in '_', that '_' is replaced by the recorded character (dropped where none
// is recorded); every other name stays.
std::string expandedFileName(const std::string &file, char recorded)
{
    const std::size_t slash = file.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(file).substr(nameStart);
    if (name.find('.') == std::string_view::npos || !name.ends_with('_'))
        return file;
    std::string expanded = file.substr(0, file.size() - 1);
    if (recorded == '\0')
        return expanded;
    // The letter takes the case of the name's own last letter.
    const auto letter = std::find_if(name.rbegin(), name.rend(), IsAsciiLetter);
    if (letter != name.rend() && IsAsciiLetter(recorded))
        recorded = IsAsciiLower(*letter) ? AsciiLower(recorded) : AsciiUpper(recorded);
    return expanded + recorded;
}

} // namespace

int LZOpenFile(const std::string &file)
{
    int error = 0;
    auto source = openSource(file, error);
    if (!source)
        return error;
    static int lastHandle = 0;
    auto &files = openFiles();
    do
        lastHandle = lastHandle == INT_MAX ? 1 : lastHandle + 1;
    while (files.contains(lastHandle));
    files.emplace(lastHandle, std::move(source));
    return lastHandle;
}

int LZRead(int handle, void *buffer, int count)
{
    LZFile *source = fileOf(handle);
    if (!source)
        return LZERROR_BADINHANDLE;
    if (count < 0)
        return LZERROR_BADVALUE;
    return source->read(static_cast<unsigned char *>(buffer), count);
}

long LZCopy(int source, int destination)
{
    LZFile *file = fileOf(source);
    if (!file)
        return LZERROR_BADINHANDLE;
    if (destination < 0)
        return LZERROR_BADOUTHANDLE;
    unsigned char block[4096];
    long written = 0;
    for (;;) {
        const int got = file->read(block, sizeof block);
        if (got < 0)
            return got;
        if (got == 0)
            return written;
        if (platform::WriteAll(destination, std::string_view(reinterpret_cast<const char *>(block), std::size_t(got)))
            != 0)
            return LZERROR_WRITE;
        written += got;
    }
}

int GetExpandedName(const std::string &file, std::string &expanded)
{
    expanded = file;
    int error = 0;
    const auto source = openSource(file, error);
    if (!source)
        return error == LZERROR_BADINHANDLE ? LZERROR_BADINHANDLE : LZERROR_READ;
    if (!source->compressed())
        return 1;
    expanded = expandedFileName(file, static_cast<char>(source->recordedCharacter()));
    return 1;
}

void LZClose(int handle) { openFiles().erase(handle); }

} // namespace platform
