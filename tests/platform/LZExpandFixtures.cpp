/*
 * Makes SZDD-compressed files for tests in two ways, by running the mscompress command and by
 * assembling the bytes by hand, and runs msexpand as a second opinion on what they contain.
 * Commands go through one helper that throws on a nonzero status, with paths quoted for the shell.
 */
#include "tests/platform/LZExpandFixtures.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace lzfixtures {
namespace {

// Within single quotes the shell takes everything literally but the quote itself, so each quote
// closes the string, adds an escaped one and reopens it: a'b becomes 'a'\''b'.
std::string quoted(const std::filesystem::path &path)
{
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void run(const std::string &command)
{
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command
                                 + " (Debian's mscompress package is listed in tools/debian-packages.txt)");
}

} // namespace

std::filesystem::path Compress(const std::filesystem::path &file)
{
    run(std::string(MSCOMPRESS) + " " + quoted(file) + " >/dev/null");
    std::filesystem::path compressed = file;
    compressed += "_";
    return compressed;
}

std::filesystem::path CompressedFile(const std::filesystem::path &file, const std::string &bytes)
{
    {
        // The stream has its own scope so that it is flushed and closed before mscompress reads
        // the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::filesystem::path compressed = file;
    compressed += "_";
    std::filesystem::remove(compressed); // mscompress replaces no file
    Compress(file);
    std::filesystem::remove(file);
    return compressed;
}

std::string ExpandWithMsexpand(const std::filesystem::path &compressed)
{
    testsupport::TempDir out;
    run(std::string(MSEXPAND) + " <" + quoted(compressed) + " >" + quoted(out / "expanded"));
    return testsupport::readBytes(out / "expanded");
}

std::string LiteralsOnly(const std::string &bytes, char recorded)
{
    // The literal is split because a hex escape takes every hex digit that follows, so the A would
    // join \x33.
    std::string out("SZDD\x88\xF0\x27\x33"
                    "A",
                    9);
    out += recorded;
    // The length goes in lowest byte first: 9 gives 09 00 00 00 at offsets 10 to 13.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(bytes.size() >> shift);
    // A flag byte of 0xFF marks eight literals; substr clips the last group, so 9 bytes become FF
    // with 8 and FF with 1.
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        out += '\xFF';
        out += bytes.substr(at, 8);
    }
    return out;
}

void Patch(const std::filesystem::path &file, std::size_t offset, char byte)
{
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(std::streamoff(offset));
    io.put(byte);
    if (!io)
        throw std::runtime_error("cannot patch " + file.string());
}

std::string MixedBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes;
    const std::string phrase = "name=value&other+field=%41%42%43\r\n";
    while (bytes.size() < size) {
        switch (random() % 4) {
        case 0:
            bytes += phrase;
            break;
        case 1:
            bytes.append(random() % 40 + 1, static_cast<char>(random()));
            break;
        case 2:
            for (int i = random() % 64; i > 0; --i)
                bytes += static_cast<char>(random());
            break;
        // Distances run from 4090 to 4099, on both sides of the 4096-byte window; at 4100 bytes or
        // fewer nothing is added and the loop draws again.
        default:
            // A repeat from about one window back.
            if (bytes.size() > 4100)
                bytes += bytes.substr(bytes.size() - 4090 - random() % 10, 20);
            break;
        }
    }
    bytes.resize(size);
    return bytes;
}

} // namespace lzfixtures
