/*
 * Serialises a VersionData into nested nodes, each a six-byte header and a key, then a value or
 * child nodes. Writer appends to one growing byte vector: Begin leaves a node's length at zero and
 * returns its offset, and End fills the length in once the content is there. Each Begin therefore
 * needs its End, inner nodes before outer ones, or a parent's length would miss its children's
 * bytes.
 */
#include "resources/version/VersionBlock.h"

#include <cstddef>

namespace resources {
namespace {

constexpr std::uint16_t BinaryValue = 0;
constexpr std::uint16_t TextValue = 1;
// WriteFixed's thirteen DWords, in bytes; a field added there has to be counted here, as the
// root's value length comes from this.
constexpr std::size_t FixedFileInfoSize = 13 * 4;

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void Word(std::uint16_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    void DWord(std::uint32_t value)
    {
        // Low half first: 0x04E40409 comes out as 09 04 E4 04.
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }

    // ASCII only, so each character is one UTF-16 unit.
    void WideText(const std::string &text)
    {
        // Read as unsigned, since a negative char would widen to a unit such as 0xFFE9.
        for (unsigned char ch : text)
            Word(ch);
        Word(0);
    }

    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }

    // Starts a node: wLength (patched by End), wValueLength, wType, key.
    std::size_t Begin(std::uint16_t valueLength, std::uint16_t type, const std::string &key)
    {
        Align();
        const std::size_t start = bytes.size();
        Word(0);
        Word(valueLength);
        Word(type);
        WideText(key);
        // The value starts aligned too: the root's 15-letter key ends at 6 + 32 = 38 bytes, so two
        // zeros bring it to 40.
        Align();
        return start;
    }

    // A node's length runs to the end of its last byte of content; the
    // padding that follows belongs to whatever comes next.
    void End(std::size_t start)
    {
        // Measured before the next Begin pads. Only 16 bits are stored, so a node must stay below
        // 65536 bytes.
        const std::size_t length = bytes.size() - start;
        bytes[start] = static_cast<std::uint8_t>(length & 0xFF);
        bytes[start + 1] = static_cast<std::uint8_t>(length >> 8);
    }
};

std::uint32_t High(const std::uint16_t (&version)[4])
{
    // Widened before the shift, which would otherwise work on a signed int; {1, 2, 3, 4} gives
    // 0x00010002 here and 0x00030004 from Low.
    return static_cast<std::uint32_t>(version[0]) << 16 | version[1];
}

std::uint32_t Low(const std::uint16_t (&version)[4])
{
    return static_cast<std::uint32_t>(version[2]) << 16 | version[3];
}

void WriteFixed(Writer &out, const FixedFileInfo &fixed)
{
    out.DWord(FixedFileInfoSignature);
    out.DWord(FixedFileInfoStrucVersion);
    out.DWord(High(fixed.fileVersion));
    out.DWord(Low(fixed.fileVersion));
    out.DWord(High(fixed.productVersion));
    out.DWord(Low(fixed.productVersion));
    out.DWord(fixed.fileFlagsMask);
    out.DWord(fixed.fileFlags);
    out.DWord(fixed.fileOS);
    out.DWord(fixed.fileType);
    out.DWord(fixed.fileSubtype);
    out.DWord(fixed.fileDateMS);
    out.DWord(fixed.fileDateLS);
}

} // namespace

std::vector<std::uint8_t> BuildVersionBlock(const VersionData &data)
{
    Writer out;
    const std::size_t root = out.Begin(FixedFileInfoSize, BinaryValue, "VS_VERSION_INFO");
    WriteFixed(out, data.fixed);

    const std::size_t stringFileInfo = out.Begin(0, TextValue, "StringFileInfo");
    const std::size_t table = out.Begin(0, TextValue, data.stringTableName);
    for (const auto &[key, value] : data.strings) {
        // The value length of a text counts its UTF-16 units with the final zero.
        const std::size_t entry = out.Begin(static_cast<std::uint16_t>(value.size() + 1), TextValue, key);
        out.WideText(value);
        out.End(entry);
    }
    out.End(table);
    out.End(stringFileInfo);

    const std::size_t varFileInfo = out.Begin(0, TextValue, "VarFileInfo");
    const std::size_t translation =
        out.Begin(static_cast<std::uint16_t>(data.translations.size() * 4), BinaryValue, "Translation");
    for (std::uint32_t languageAndCodePage : data.translations)
        out.DWord(languageAndCodePage);
    out.End(translation);
    out.End(varFileInfo);

    out.End(root);
    return out.bytes;
}

} // namespace resources
