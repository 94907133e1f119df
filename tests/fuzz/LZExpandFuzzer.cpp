// The expansion library on any file: compressed (a header put before the
// bytes, with the recorded character and length they begin with) or not.
// Reading never hangs or overruns, reads of any size give the same bytes
// and the same end, LZCopy gives them too, and the expanded name stays in
// the file's folder.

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
            std::abort();  // more than asked for
        if (got <= 0) {
            result.end = got;
            break;
        }
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (got < block && platform::LZRead(handle, buffer.data(), block) > 0)
            std::abort();  // a short read is the end
    }
    platform::LZClose(handle);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string bytes;
    if (!input.empty() && (input.front() & 1) != 0 && input.size() >= 6) {
        // Compressed: the recorded character and the length, then the data.
        bytes = std::string("SZDD\x88\xF0\x27\x33" "A", 9);
        bytes += input.substr(1, 5);
        bytes += input.substr(6);
    } else {
        bytes = std::string(input.substr(input.empty() ? 0 : 1));
    }
    const std::string file = fuzzinput::WriteScratch("DATA.BI_", bytes).string();

    const Expanded whole = readAll(file, 2048);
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
