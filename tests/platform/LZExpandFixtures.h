#pragma once
// Compressed files for tests, made and read by Debian's mscompress package
// (its mscompress and msexpand commands), and small ways to damage them.

#include <filesystem>
#include <string>

namespace lzfixtures {

// Compresses `file` with mscompress: the new file is its path with '_'
// appended, recording no last character. Throws where the tool is missing
// or fails.
std::filesystem::path Compress(const std::filesystem::path &file);

// Writes `bytes` to `file`, compresses it, removes the plain file and
// returns the compressed one's path.
std::filesystem::path CompressedFile(const std::filesystem::path &file, const std::string &bytes);

// What msexpand makes of a compressed file.
std::string ExpandWithMsexpand(const std::filesystem::path &compressed);

// A compressed file's bytes made by hand, every byte a literal.
std::string LiteralsOnly(const std::string &bytes, char recorded = '\0');

// Changes the byte at `offset` of a file to `byte`.
void Patch(const std::filesystem::path &file, std::size_t offset, char byte);

// Offset of the last character of the original name in a compressed file.
inline constexpr std::size_t recordedCharacterOffset = 9;

// Bytes that exercise the window: text with repeats near and 4096 bytes
// apart, runs, and bytes that do not repeat, `size` bytes in all.
std::string MixedBytes(std::size_t size, unsigned seed = 1);

} // namespace lzfixtures
