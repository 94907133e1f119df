/*
 * Builds small executable files in memory, each with just enough headers for a reader to find the
 * caller's version block. Out is a growing buffer written by offset; the Make functions for ELF,
 * PE and NE work out where each part goes, then write headers and block at those places.
 * MakeNarrowBlock makes a block that can be put into them: it describes a tree of nodes, and Write
 * lays the tree out, filling in each length once the node's children are written.
 */
#include "ExecutableFixtures.h"

#include <string_view>

namespace fixtures {
namespace {

// Byte buffer addressed by offset. Number and Put grow it with zeros when they write past the end,
// so parts may be written out of file order and fields left out read as zero.
class Out {
public:
    explicit Out(bool bigEndian = false) : bigEndian_(bigEndian) { }
    Bytes bytes;

    // Stores the low width bytes of value: 0x1234 with width 2 gives 34 12, or 12 34 when
    // big-endian. Higher bits are dropped.
    void Number(std::uint64_t value, int width, std::size_t at)
    {
        if (bytes.size() < at + width)
            bytes.resize(at + width);
        for (int i = 0; i < width; ++i) {
            const int shift = bigEndian_ ? 8 * (width - 1 - i) : 8 * i;
            bytes[at + i] = static_cast<std::uint8_t>(value >> shift);
        }
    }
    void U16(std::size_t at, std::uint64_t v) { Number(v, 2, at); }
    void U32(std::size_t at, std::uint64_t v) { Number(v, 4, at); }
    void U64(std::size_t at, std::uint64_t v) { Number(v, 8, at); }

    void Put(std::size_t at, const Bytes &data)
    {
        if (bytes.size() < at + data.size())
            bytes.resize(at + data.size());
        std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Copies exactly the view's length and adds no terminator, so text with zeros inside must come
    // with an explicit length.
    void Put(std::size_t at, std::string_view text) { Put(at, Bytes(text.begin(), text.end())); }

private:
    bool bigEndian_;
};

} // namespace

// The file holds the header, the section names, the block and the section headers, in that order.
// The byte order applies to the header fields only; the block is copied as given.
Bytes MakeElf(const Bytes &block, bool is64, bool bigEndian, const std::string &sectionName)
{
    Out out(bigEndian);
    const std::size_t headerSize = is64 ? 64 : 52;
    const std::size_t entrySize = is64 ? 64 : 40;
    // The length 11 keeps the zeros inside the literal. ".shstrtab" then starts at 1, sectionName
    // at 11 and ".text" at 12 plus the length of sectionName, the name offsets used in the section
    // list below.
    const std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0' + ".text" + '\0';
    const std::size_t namesAt = headerSize;
    // Rounds up to a multiple of 8. With the 16-letter default name the names take 34 bytes, so in
    // a 64-bit file 64 + 34 = 98 becomes 104.
    const std::size_t blockAt = (namesAt + names.size() + 7) & ~std::size_t{7};
    const std::size_t sectionsAt = (blockAt + block.size() + 7) & ~std::size_t{7};

    // The literal is split because a hex escape takes in every hex digit after it and would
    // swallow the E.
    out.Put(0, std::string_view("\x7f"
                                "ELF",
                                4));
    // The next lines set bytes by index, which does not grow the buffer, so it needs its size
    // first.
    out.bytes.resize(16);
    out.bytes[4] = is64 ? 2 : 1;
    out.bytes[5] = bigEndian ? 2 : 1;
    out.bytes[6] = 1;
    out.U16(16, 2); // executable
    out.U16(18, is64 ? 62 : 3);
    out.U32(20, 1);
    if (is64) {
        out.U64(40, sectionsAt);
        out.U16(52, headerSize);
        out.U16(58, entrySize);
        // Four section headers, with the names in section 1.
        out.U16(60, 4);
        out.U16(62, 1);
    } else {
        out.U32(32, sectionsAt);
        out.U16(40, headerSize);
        out.U16(46, entrySize);
        out.U16(48, 4);
        out.U16(50, 1);
    }
    out.Put(namesAt, names);
    out.Put(blockAt, block);

    struct Section {
        std::uint32_t name, type;
        std::size_t offset, size;
    };
    const Section sections[4] = {
        {0, 0, 0, 0},
        {1, 3, namesAt, names.size()},
        {11, 1, blockAt, block.size()},
        {static_cast<std::uint32_t>(12 + sectionName.size()), 8, 0, 64}, // NOBITS, no bytes in the file
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = sectionsAt + i * entrySize;
        out.U32(at, sections[i].name);
        out.U32(at + 4, sections[i].type);
        if (is64) {
            out.U64(at + 24, sections[i].offset);
            out.U64(at + 32, sections[i].size);
            // Writing the entry's last field, though zero, brings the buffer to the full entry
            // size; otherwise the last section header would be cut short at the end of the file.
            out.U64(at + 56, 0);
        } else {
            out.U32(at + 16, sections[i].offset);
            out.U32(at + 20, sections[i].size);
            out.U32(at + 36, 0);
        }
    }
    return out.bytes;
}

// The PE32+ optional header is 16 bytes longer, before the directories, so both the directories
// and the section header after them move by that much.
Bytes MakePe(const Bytes &block, bool pe32plus)
{
    Out out;
    out.Put(0, "MZ");
    out.U32(0x3C, 0x40);
    out.Put(0x40, std::string_view("PE\0\0", 4));
    const std::size_t optionalSize = pe32plus ? 240 : 224;
    out.U16(0x44, pe32plus ? 0x8664 : 0x14C);
    out.U16(0x46, 1);
    out.U16(0x54, optionalSize);
    out.U16(0x56, 0x0102);
    const std::size_t optional = 0x58;
    out.U16(optional, pe32plus ? 0x20B : 0x10B);
    const std::size_t directories = optional + (pe32plus ? 112 : 96);
    out.U32(directories - 4, 16);

    constexpr std::uint32_t rsrcRva = 0x2000;
    constexpr std::size_t rsrcFile = 0x400;
    constexpr std::uint32_t Subdirectory = 0x80000000;
    // Root: an icon type first, so the search has to pass it; then the
    // version type; one name; one language; the data entry; the block.
    const std::size_t root = 0, names = 0x20, languages = 0x38, entry = 0x50, data = 0x60;
    out.U16(rsrcFile + root + 14, 2);
    out.U32(rsrcFile + root + 16, 3);
    out.U32(rsrcFile + root + 20, Subdirectory | names);
    out.U32(rsrcFile + root + 24, 16);
    out.U32(rsrcFile + root + 28, Subdirectory | names);
    out.U16(rsrcFile + names + 14, 1);
    out.U32(rsrcFile + names + 16, 1);
    out.U32(rsrcFile + names + 20, Subdirectory | languages);
    out.U16(rsrcFile + languages + 14, 1);
    out.U32(rsrcFile + languages + 16, 0x409);
    out.U32(rsrcFile + languages + 20, entry);
    // Unlike the directory entries, the data entry holds an address in the loaded image, not an
    // offset in the section: 0x2000 + 0x60 = 0x2060.
    out.U32(rsrcFile + entry, rsrcRva + data);
    out.U32(rsrcFile + entry + 4, block.size());
    out.Put(rsrcFile + data, block);
    const std::size_t rsrcSize = data + block.size();

    out.U32(directories + 16, rsrcRva);
    out.U32(directories + 20, rsrcSize);
    const std::size_t section = optional + optionalSize;
    out.Put(section, std::string_view(".rsrc\0\0\0", 8));
    out.U32(section + 8, rsrcSize);
    out.U32(section + 12, rsrcRva);
    // Rounded up to whole 512-byte units, as is the file's end below, so the section's stated raw
    // size lies fully within the file.
    out.U32(section + 16, (rsrcSize + 0x1FF) & ~std::size_t{0x1FF});
    out.U32(section + 20, rsrcFile);
    out.bytes.resize(rsrcFile + ((rsrcSize + 0x1FF) & ~std::size_t{0x1FF}));
    return out.bytes;
}

Bytes MakeNe(const Bytes &block)
{
    Out out;
    out.Put(0, "MZ");
    out.U32(0x3C, 0x40);
    out.Put(0x40, "NE");
    // Counted from the NE header, not from the start of the file: 0x40 + 0x40 is the table's
    // place, 0x80.
    out.U16(0x40 + 0x24, 0x40);
    const std::size_t table = 0x80;
    const unsigned shift = 4;
    const std::size_t blockAt = 0x100;
    out.U16(table, shift);
    // An icon type with one resource, then the version type.
    out.U16(table + 2, 0x8003);
    out.U16(table + 4, 1);
    out.U16(table + 10, 0x20);
    out.U16(table + 12, 1);
    out.U16(table + 14, 0x1030);
    out.U16(table + 16, 0x8001);
    // The first type starts at 2 and takes 8 bytes plus 12 for its one resource, so the second
    // starts at 22. The high bit marks a type given by number, here 16.
    out.U16(table + 22, 0x8010);
    out.U16(table + 24, 1);
    // Positions and lengths count units of 1 << 4 = 16 bytes: 0x100 is stored as 0x10, and a
    // 20-byte block as 2 units.
    out.U16(table + 30, blockAt >> shift);
    out.U16(table + 32, (block.size() + 15) >> shift);
    out.U16(table + 34, 0x0030);
    out.U16(table + 36, 0x8001);
    // A zero type ends the list.
    out.U16(table + 42, 0);
    out.Put(blockAt, block);
    out.bytes.resize(blockAt + ((block.size() + 15) & ~std::size_t{15}));
    return out.bytes;
}

namespace {

struct NarrowNode {
    std::string key;
    Bytes value;
    std::vector<NarrowNode> children;
};

// Appends the node and its subtree at the next multiple of 4. Padding before a node belongs to its
// parent's length, not to its own.
void Write(Out &out, const NarrowNode &node)
{
    while (out.bytes.size() % 4 != 0)
        out.bytes.push_back(0);
    const std::size_t start = out.bytes.size();
    // Holds the place of the total length, which is known only after the children are written.
    out.U16(start, 0);
    out.U16(start + 2, node.value.size());
    out.Put(start + 4, node.key);
    out.bytes.push_back(0);
    // The value must start on a multiple of 4 too: "040904E4" ends at 4 + 8 + 1 = 13 and is padded
    // to 16.
    while (out.bytes.size() % 4 != 0)
        out.bytes.push_back(0);
    out.Put(out.bytes.size(), node.value);
    for (const NarrowNode &child : node.children)
        Write(out, child);
    out.U16(start, out.bytes.size() - start);
}

// The terminator counts in the value's length, so "3.10" takes 5 bytes.
Bytes Text(std::string_view text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

} // namespace

Bytes MakeNarrowBlock()
{
    Out fixed;
    fixed.U32(0, 0xFEEF04BD);
    fixed.U32(4, 0x00010000);
    // High half 3 and low half 10, for version 3.10; the zero after it gives the last two parts.
    fixed.U32(8, 0x0003000A);
    fixed.U32(12, 0);
    fixed.U32(16, 0x0003000A);
    fixed.U32(20, 0);
    // Brings the fixed part to its full 52 bytes; the fields between 24 and 48 stay zero.
    fixed.U32(48, 0);
    const NarrowNode root{
        "VS_VERSION_INFO",
        fixed.bytes,
        {
            {"StringFileInfo",
             {},
             {{"040904E4", {}, {{"CompanyName", Text("Somebody"), {}}, {"FileVersion", Text("3.10"), {}}}}}},
            {"VarFileInfo", {}, {{"Translation", {0x09, 0x04, 0xE4, 0x04}, {}}}},
        },
    };
    Out out;
    Write(out, root);
    return out.bytes;
}

} // namespace fixtures
