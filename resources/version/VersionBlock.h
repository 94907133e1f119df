#pragma once
// A version resource in the layout that 32-bit Windows executables carry
// (VS_VERSIONINFO): little-endian, UTF-16 keys and texts, every node aligned
// to 32 bits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace resources {

inline constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t FixedFileInfoStrucVersion = 0x00010000;
inline constexpr std::uint32_t VOS__WINDOWS16 = 0x1;
inline constexpr std::uint32_t VFT_APP = 0x1;

// VS_FIXEDFILEINFO, in its field order. The versions are four 16-bit parts,
// most significant first: 1.0.0.0 is {1, 0, 0, 0}.
struct FixedFileInfo {
    std::uint16_t fileVersion[4] = {};
    std::uint16_t productVersion[4] = {};
    std::uint32_t fileFlagsMask = 0x3F;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

struct VersionData {
    FixedFileInfo fixed;
    // One string table, named by language and code page ("040904E4").
    std::string stringTableName;
    std::vector<std::pair<std::string, std::string>> strings; // ASCII keys and values
    // Each entry: language in the low 16 bits, code page in the high ones.
    std::vector<std::uint32_t> translations;
};

// The whole VS_VERSIONINFO block; its first 16 bits hold its length.
std::vector<std::uint8_t> BuildVersionBlock(const VersionData &data);

} // namespace resources
