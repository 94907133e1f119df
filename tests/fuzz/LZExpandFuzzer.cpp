// The expansion library on any file: compressed (a header put before the
// bytes, with the recorded character and length they begin with) or not.
// Reading never hangs or overruns, reads of any size give the same bytes
// and the same end, LZCopy gives them too, and the expanded name stays in
// the file's folder. The bytes and the end are those of a second decoder
// written here from the format's description.

#include "platform/LZExpand.h"
#include "tests/fuzz/ScratchFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Expanded {
    std::string bytes;
    int end = 0;
};

Expanded readAll(const std::string &file, int block)
{
    Expanded result;
    const int handle = platform::LZOpenFile(file);
    if (handle < 0)
        return {"", handle};
    std::vector<char> buffer(static_cast<std::size_t>(block) + 1, '\x5A');
    for (;;) {
        const int got = platform::LZRead(handle, buffer.data(), block);
        if (got > block || buffer[static_cast<std::size_t>(block)] != '\x5A')
            std::abort(); // more than asked for
        if (got <= 0) {
            result.end = got;
            break;
        }
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (got < block && platform::LZRead(handle, buffer.data(), block) > 0)
            std::abort(); // a short read is the end
    }
    platform::LZClose(handle);
    return result;
}

// The format as described: after the 14-byte header, LZSS items in groups
// of eight, each group led by a flag byte read from its lowest bit; a set bit
// is a literal byte, a clear one a 12-bit window position (the first byte and
// the high nibble of the second) and a length of 3 to 18 (the low nibble + 3).
// The window of 4096 starts as blanks, written from 4096 - 16. The data may
// end after any whole item; a match with one byte of two is damage, and so is
// an expanded length other than the header's.
Expanded Reference(std::string_view file)
{
    constexpr std::string_view magic("SZDD\x88\xF0\x27\x33", 8);
    if (file.size() < magic.size() || file.substr(0, magic.size()) != magic)
        return {std::string(file), 0};
    if (file.size() < 14)
        return {"", platform::LZERROR_READ};
    if (file[8] != 'A')
        return {"", platform::LZERROR_UNKNOWNALG};
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = length << 8 | static_cast<unsigned char>(file[10 + std::size_t(i)]);

    Expanded out;
    std::string window(4096, ' ');
    std::size_t at = 4096 - 16;
    std::size_t i = 14;
    while (i < file.size()) {
        const unsigned flags = static_cast<unsigned char>(file[i++]);
        for (int bit = 0; bit < 8 && i < file.size(); ++bit) {
            if (flags >> bit & 1) {
                out.bytes += file[i];
                window[at] = file[i++];
                at = (at + 1) % 4096;
                continue;
            }
            if (i + 1 == file.size()) {
                out.end = platform::LZERROR_READ;
                return out;
            }
            const unsigned low = static_cast<unsigned char>(file[i]);
            const unsigned high = static_cast<unsigned char>(file[i + 1]);
            i += 2;
            std::size_t from = low | (high & 0xF0) << 4;
            for (unsigned n = 0; n < (high & 0x0F) + 3; ++n) {
                const char c = window[from];
                from = (from + 1) % 4096;
                out.bytes += c;
                window[at] = c;
                at = (at + 1) % 4096;
            }
        }
    }
    if (out.bytes.size() != length)
        out.end = platform::LZERROR_READ;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string bytes;
    if (!input.empty() && (input.front() & 1) != 0 && input.size() >= 6) {
        // Compressed: the recorded character and the length, then the data.
        bytes = std::string("SZDD\x88\xF0\x27\x33"
                            "A",
                            9);
        bytes += input.substr(1, 5);
        bytes += input.substr(6);
    } else {
        bytes = std::string(input.substr(input.empty() ? 0 : 1));
    }
    const std::string file = fuzzinput::WriteScratch("DATA.BI_", bytes).string();

    const Expanded whole = readAll(file, 2048);
    const Expanded reference = Reference(bytes);
    if (whole.bytes != reference.bytes || whole.end != reference.end)
        std::abort();
    // Each input byte gives at most a literal, or with the next a match of 18.
    if (whole.bytes.size() > 9 * bytes.size() + 18)
        std::abort();
    for (int block : {1, 7, 4096}) {
        const Expanded other = readAll(file, block);
        if (other.bytes != whole.bytes || other.end != whole.end)
            std::abort();
    }

    const int handle = platform::LZOpenFile(file);
    if (handle > 0) {
        const std::string copyPath = (fuzzinput::ScratchFolder() / "copy").string();
        const int out = ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const long copied = platform::LZCopy(handle, out);
        ::close(out);
        platform::LZClose(handle);
        std::ifstream in(copyPath, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), {}};
        if (written != whole.bytes || copied != (whole.end < 0 ? whole.end : long(whole.bytes.size())))
            std::abort();
    }

    std::string expanded;
    if (platform::GetExpandedName(file, expanded) == 1) {
        const std::string folder = fuzzinput::ScratchFolder().string() + "/";
        if (expanded.compare(0, folder.size(), folder) != 0 || expanded.size() + 1 < file.size()
            || expanded.size() > file.size())
            std::abort();
    }
    return 0;
}
