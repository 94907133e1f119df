#pragma once
// Small executable files made byte by byte, each carrying a given version
// block where its format keeps one: ELF (any class and byte order), PE32
// and PE32+, and 16-bit NE. Nothing in them runs.

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

Bytes MakeElf(const Bytes &block, bool is64, bool bigEndian, const std::string &sectionName = ".varnolt_version");
Bytes MakePe(const Bytes &block, bool pe32plus);
Bytes MakeNe(const Bytes &block);

// A version block in the 16-bit layout (8-bit keys and texts, no type
// field), with fixed file version 3.10.0.0, FileVersion "3.10" in table
// "040904E4" and the translation 0x0409, 1252.
Bytes MakeNarrowBlock();

} // namespace fixtures
