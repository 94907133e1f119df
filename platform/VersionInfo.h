#pragma once
// The version resource of an executable file, read as Windows' version
// library reads it.
//
// The block is found in ELF files in their section ".varnolt_version" (our
// own programs carry it there), in PE files as their RT_VERSION resource and
// in 16-bit NE files as theirs. Both block layouts are understood: the 32-bit
// one with UTF-16 keys and texts and a type field, and the 16-bit one with
// 8-bit keys and texts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The size in bytes of the file's version block; 0 where the file cannot be
// read or carries none (or a malformed one).
std::uint32_t GetFileVersionInfoSize(const std::filesystem::path &file);

// Copies the file's version block into `data`, at most `size` bytes of it.
// A block cut short is given a length that fits, so lookups stay inside the
// copy. Returns false, leaving `data` alone, where the file carries no block.
bool GetFileVersionInfo(const std::filesystem::path &file, std::uint32_t size, void *data);

// Looks up a value of a block read by GetFileVersionInfo. `subBlock` is a
// path of keys separated by backslashes, matched without regard to ASCII
// letter case: "\" for the fixed part (VS_FIXEDFILEINFO),
// "\VarFileInfo\Translation", "\StringFileInfo\040904E4\FileVersion".
// On success `value` points into the block and `length` is the length of the
// value: in bytes for binary values and for texts of 16-bit blocks, in UTF-16
// units with the final zero for texts of 32-bit blocks (as VerQueryValueW
// reports them). A key that exists but has no value gives length 0.
// Returns false where a key is missing or the block is malformed.
bool VerQueryValue(const void *block, std::string_view subBlock, const void **value, std::uint32_t *length);

// The text value at `subBlock` as UTF-8 (8-bit texts of 16-bit blocks are
// taken as they are), up to its final zero; nothing where it is missing or
// is not a text.
std::optional<std::string> VerQueryValueText(const void *block, std::string_view subBlock);

} // namespace platform
