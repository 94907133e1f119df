/*
 * Locates the version block in an ELF, PE or NE file and answers lookups by key path in a copy of
 * it. The first bytes of the file choose the format, that format's finder returns raw bytes, and
 * they count as a block only if the root key can be read from them. Size and copy calls each open
 * the file anew; queries never touch it, as Find walks the caller's copy node by node. A caller
 * asks for the size, then the copy, then its values.
 */
#include "platform/VersionInfo.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A version block is at most 64 KiB: its length is a 16-bit field.
constexpr std::size_t MaxBlock = 0xFFFF;
constexpr std::string_view RootKey = "VS_VERSION_INFO";
constexpr std::string_view ElfSection = ".varnolt_version";

// --- Reading numbers --------------------------------------------------------

struct View {
    const std::uint8_t *data;
    std::size_t size;
    // Set only for the header fields of big-endian ELF files; the version block itself is read as
    // little-endian whatever file it came from.
    bool bigEndian = false;

    // The offset is compared first, so that size - offset cannot wrap. Number has no check of its
    // own: callers use Has or read from a buffer whose length they already know.
    bool Has(std::uint64_t offset, std::uint64_t count) const { return offset <= size && count <= size - offset; }

    std::uint64_t Number(std::size_t offset, int width) const
    {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            // Bytes 12 34 give 0x1234 as big-endian (shifts 8, 0) and 0x3412 as little-endian
            // (shifts 0, 8).
            const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
            value |= static_cast<std::uint64_t>(data[offset + i]) << shift;
        }
        return value;
    }

    std::uint16_t U16(std::size_t offset) const { return static_cast<std::uint16_t>(Number(offset, 2)); }
    std::uint32_t U32(std::size_t offset) const { return static_cast<std::uint32_t>(Number(offset, 4)); }
    std::uint64_t U64(std::size_t offset) const { return Number(offset, 8); }
};

View Of(const Bytes &bytes, bool bigEndian = false) { return View{bytes.data(), bytes.size(), bigEndian}; }

class File {
public:
    // Only a regular file holds a version resource: a named pipe would be
    // waited on until something writes to it.
    explicit File(const std::filesystem::path &path)
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return;
        in_.open(path, std::ios::binary);
        size_ = std::filesystem::file_size(path, error);
        if (error)
            size_ = 0;
    }

    // Exactly `count` bytes from `offset`, or nothing.
    std::optional<Bytes> Read(std::uint64_t offset, std::uint64_t count)
    {
        // Once offset <= size_ holds, size_ - offset cannot wrap. In a file of 100 bytes, 20 bytes
        // from 90 are refused, as 20 > 10. The cap of 16 MiB keeps a corrupt length field from
        // causing a huge allocation.
        if (!in_.is_open() || !in_ || offset > size_ || count > size_ - offset || count > (1u << 24))
            return std::nullopt;
        Bytes bytes(static_cast<std::size_t>(count));
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(count));
        if (!in_)
            return std::nullopt;
        return bytes;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// --- Finding the block in an executable --------------------------------------

std::optional<Bytes> ElfSectionBytes(File &file, const Bytes &ident)
{
    // ident[4] is the file class (1 for 32-bit, 2 for 64-bit) and ident[5] the byte order (1
    // little, 2 big); together they decide how the fields below are read.
    const bool is64 = ident[4] == 2;
    if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
        return std::nullopt;
    const bool bigEndian = ident[5] == 2;
    const auto header = file.Read(0, is64 ? 64 : 52);
    if (!header)
        return std::nullopt;
    const View h = Of(*header, bigEndian);
    const std::uint64_t shoff = is64 ? h.U64(40) : h.U32(32);
    const std::uint16_t shentsize = h.U16(is64 ? 58 : 46);
    std::uint64_t shnum = h.U16(is64 ? 60 : 48);
    std::uint32_t shstrndx = h.U16(is64 ? 62 : 50);
    // Larger entries are accepted, since section() steps by shentsize; in smaller ones the fields
    // would lie past the buffer.
    if (shoff == 0 || shentsize < (is64 ? 64 : 40))
        return std::nullopt;

    struct Section {
        std::uint32_t name, type;
        std::uint64_t offset, size;
        std::uint32_t link;
    };
    auto section = [&](std::uint64_t index) -> std::optional<Section> {
        const auto raw = file.Read(shoff + index * shentsize, shentsize);
        if (!raw)
            return std::nullopt;
        const View s = Of(*raw, bigEndian);
        if (is64)
            return Section{s.U32(0), s.U32(4), s.U64(24), s.U64(32), s.U32(40)};
        return Section{s.U32(0), s.U32(4), s.U32(16), s.U32(20), s.U32(24)};
    };

    // Many sections: the counts live in section 0.
    const auto first = section(0);
    if (!first)
        return std::nullopt;
    if (shnum == 0)
        shnum = first->size;
    // 0xFFFF marks an index that does not fit the header's 16-bit field.
    if (shstrndx == 0xFFFF)
        shstrndx = first->link;
    if (shnum > 0x10000 || shstrndx >= shnum)
        return std::nullopt;

    const auto names = section(shstrndx);
    if (!names)
        return std::nullopt;
    const auto nameTable = file.Read(names->offset, names->size);
    if (!nameTable)
        return std::nullopt;

    constexpr std::uint32_t SHT_NOBITS = 8;
    for (std::uint64_t i = 1; i < shnum; ++i) {
        const auto s = section(i);
        if (!s)
            return std::nullopt;
        // A NOBITS section has a size but takes no room in the file.
        if (s->name >= nameTable->size() || s->type == SHT_NOBITS)
            continue;
        const char *name = reinterpret_cast<const char *>(nameTable->data()) + s->name;
        const std::size_t room = nameTable->size() - s->name;
        // strnlen stops at the table's end, so a name without a final zero is not followed past
        // it. The length test must come first: it proves that the bytes the view covers are there.
        if (strnlen(name, room) == ElfSection.size() && ElfSection == std::string_view(name, ElfSection.size()))
            return file.Read(s->offset, std::min<std::uint64_t>(s->size, MaxBlock));
    }
    return std::nullopt;
}

// Goes from the headers to the resource tree, then down three levels (type, name, language) to a
// data entry. Directory offsets count from the start of the tree, but the data entry holds an RVA,
// which has to go through fileOffset again.
std::optional<Bytes> PeVersionResource(File &file, std::uint32_t peOffset)
{
    const auto coff = file.Read(peOffset + 4, 20);
    if (!coff)
        return std::nullopt;
    const View c = Of(*coff);
    const std::uint16_t sectionCount = c.U16(2);
    const std::uint16_t optionalSize = c.U16(16);
    const auto optional = file.Read(peOffset + 24, optionalSize);
    if (!optional || optionalSize < 2)
        return std::nullopt;
    const View o = Of(*optional);
    const std::uint16_t magic = o.U16(0);
    // Wider fields in the 64-bit format (magic 0x20B) move the data directories from 96 to 112.
    // The four bytes before them count the entries, so the resource entry, index 2, needs a count
    // of at least 3.
    const std::size_t directories = magic == 0x20B ? 112 : 96;
    if ((magic != 0x10B && magic != 0x20B) || !o.Has(directories - 4, 4))
        return std::nullopt;
    constexpr std::uint32_t ResourceDirectory = 2;
    if (o.U32(directories - 4) <= ResourceDirectory || !o.Has(directories + 8 * ResourceDirectory, 8))
        return std::nullopt;
    const std::uint32_t resourceRva = o.U32(directories + 8 * ResourceDirectory);

    const auto sections = file.Read(peOffset + 24 + optionalSize, 40ull * sectionCount);
    if (!sections)
        return std::nullopt;
    const View s = Of(*sections);
    // Maps an address in the loaded image to a position in the file: with a section at 0x3000
    // whose data starts at 0x1200, RVA 0x3050 gives 0x1250.
    auto fileOffset = [&](std::uint32_t rva) -> std::optional<std::uint64_t> {
        for (std::size_t i = 0; i < sectionCount; ++i) {
            const std::uint32_t virtualAddress = s.U32(40 * i + 12);
            const std::uint32_t rawSize = std::max(s.U32(40 * i + 8), s.U32(40 * i + 16));
            if (rva >= virtualAddress && rva - virtualAddress < rawSize)
                return std::uint64_t{s.U32(40 * i + 20)} + (rva - virtualAddress);
        }
        return std::nullopt;
    };
    const auto base = fileOffset(resourceRva);
    if (!base)
        return std::nullopt;

    // Type RT_VERSION, then the first name and the first language under it.
    constexpr std::uint32_t RT_VERSION = 16;
    constexpr std::uint32_t Subdirectory = 0x80000000;
    std::uint32_t directory = 0;
    for (int level = 0; level < 3; ++level) {
        const auto head = file.Read(*base + directory, 16);
        if (!head)
            return std::nullopt;
        const std::size_t count = Of(*head).U16(12) + Of(*head).U16(14);
        const auto entries = file.Read(*base + directory + 16, 8ull * count);
        if (!entries || count == 0)
            return std::nullopt;
        const View e = Of(*entries);
        std::optional<std::uint32_t> target;
        for (std::size_t i = 0; i < count && !target; ++i)
            if (level > 0 || e.U32(8 * i) == RT_VERSION)
                target = e.U32(8 * i + 4);
        // The high bit marks a subdirectory. The first two levels must have it and the third must
        // not, or a directory would be read as a data entry or the reverse.
        if (!target || ((*target & Subdirectory) != 0) != (level < 2))
            return std::nullopt;
        directory = *target & ~Subdirectory;
    }
    const auto dataEntry = file.Read(*base + directory, 16);
    if (!dataEntry)
        return std::nullopt;
    const auto data = fileOffset(Of(*dataEntry).U32(0));
    if (!data)
        return std::nullopt;
    return file.Read(*data, std::min<std::uint32_t>(Of(*dataEntry).U32(4), MaxBlock));
}

// Walks the resource table, whose offset counts from the NE header and not from the start of the
// file. Each type record has 8 bytes and is followed by 12 bytes per resource; a type of 0 ends
// the table.
std::optional<Bytes> NeVersionResource(File &file, std::uint32_t neOffset)
{
    const auto header = file.Read(neOffset, 0x40);
    if (!header)
        return std::nullopt;
    std::uint64_t at = neOffset + Of(*header).U16(0x24);
    const auto shiftField = file.Read(at, 2);
    if (!shiftField)
        return std::nullopt;
    const unsigned shift = Of(*shiftField).U16(0);
    if (shift > 16)
        return std::nullopt;
    at += 2;
    constexpr std::uint16_t RT_VERSION = 0x8000 | 16;
    for (int types = 0; types < 256; ++types) {
        const auto type = file.Read(at, 8);
        if (!type || Of(*type).U16(0) == 0)
            return std::nullopt;
        const std::uint16_t count = Of(*type).U16(2);
        if (Of(*type).U16(0) == RT_VERSION && count > 0) {
            const auto name = file.Read(at + 8, 12);
            if (!name)
                return std::nullopt;
            // Offset and length are stored in units of 1 << shift bytes: with a shift of 4, a
            // stored 0x123 means byte 0x1230.
            const std::uint64_t offset = std::uint64_t{Of(*name).U16(0)} << shift;
            const std::uint64_t length = std::uint64_t{Of(*name).U16(2)} << shift;
            return file.Read(offset, std::min<std::uint64_t>(length, MaxBlock));
        }
        at += 8 + 12ull * count;
    }
    return std::nullopt;
}

std::optional<Bytes> ExecutableVersionBytes(const std::filesystem::path &path)
{
    File file(path);
    const auto ident = file.Read(0, 16);
    if (!ident)
        return std::nullopt;
    // The literal is split because the hex escape would otherwise take in the E as another digit.
    if (std::memcmp(ident->data(),
                    "\x7f"
                    "ELF",
                    4)
        == 0)
        return ElfSectionBytes(file, *ident);
    if ((*ident)[0] != 'M' || (*ident)[1] != 'Z')
        return std::nullopt;
    const auto lfanew = file.Read(0x3C, 4);
    if (!lfanew)
        return std::nullopt;
    const std::uint32_t newHeader = Of(*lfanew).U32(0);
    const auto signature = file.Read(newHeader, 4);
    if (!signature)
        return std::nullopt;
    if (std::memcmp(signature->data(), "PE\0\0", 4) == 0)
        return PeVersionResource(file, newHeader);
    if ((*signature)[0] == 'N' && (*signature)[1] == 'E')
        return NeVersionResource(file, newHeader);
    return std::nullopt;
}

// --- Walking a block ----------------------------------------------------------

enum class Layout {
    Wide,
    Narrow
};

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays. Offsets count from the block's start,
// so its place in memory does not matter.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

struct Node {
    std::size_t end;           // one past its last byte
    std::string key;           // ASCII as read; other characters become '?'
    std::uint16_t valueLength; // as stored
    bool text;
    std::size_t valueOffset;
    std::size_t valueBytes; // what the block really holds of it
    std::size_t childrenOffset;
};

// Reads the node at `offset`, which must end by `limit`, the end of its parent. The narrow header
// has no type field, so its nodes all count as text. For the root, a wide header of 6 bytes and a
// key of 32 end at 38, which puts the value at 40; in the narrow layout 4 + 16 puts it at 20.
std::optional<Node> ReadNode(const View &block, std::size_t offset, std::size_t limit, Layout layout)
{
    const std::size_t header = layout == Layout::Wide ? 6 : 4;
    if (!block.Has(offset, header) || offset + header > limit)
        return std::nullopt;
    const std::size_t length = block.U16(offset);
    // The lower bound also guarantees progress: with a length of 0, Find would read the same child
    // for ever.
    if (length < header || length > limit - offset)
        return std::nullopt;
    Node node{};
    node.end = offset + length;
    node.valueLength = block.U16(offset + 2);
    node.text = layout == Layout::Narrow || block.U16(offset + 4) == 1;

    std::size_t at = offset + header;
    const std::size_t unit = layout == Layout::Wide ? 2 : 1;
    for (;; at += unit) {
        if (at + unit > node.end)
            return std::nullopt;
        const unsigned ch = unit == 2 ? block.U16(at) : block.data[at];
        if (ch == 0)
            break;
        node.key.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    }
    node.valueOffset = std::min(Align4(at + unit), node.end);
    // The stored length of a wide text counts UTF-16 units, that of other values bytes: 4 units
    // are 8 bytes. The next line cuts this to what the node holds.
    const std::size_t wanted = layout == Layout::Wide && node.text ? 2u * node.valueLength : node.valueLength;
    node.valueBytes = std::min(wanted, node.end - node.valueOffset);
    node.childrenOffset = std::min(Align4(node.valueOffset + node.valueBytes), node.end);
    return node;
}

// The root key starts at byte 6 in the wide layout and at byte 4 in the narrow one, so no block
// can match both.
std::optional<Layout> LayoutOf(const View &block)
{
    for (Layout layout : {Layout::Wide, Layout::Narrow}) {
        const auto root = ReadNode(block, 0, block.size, layout);
        if (root && root->key == RootKey)
            return layout;
    }
    return std::nullopt;
}

struct Found {
    Node node;
    Layout layout;
};

// Follows the path down from the root, one key per level. Empty keys are skipped, so a lone
// backslash or an empty path gives the root itself. The first child with a matching name is taken,
// and there is no way back to a later one of the same name if the rest of the path fails below it.
std::optional<Found> Find(const void *blockData, std::string_view subBlock)
{
    if (blockData == nullptr)
        return std::nullopt;
    const auto *bytes = static_cast<const std::uint8_t *>(blockData);
    // The root's own length bounds every read.
    View block{bytes, 2};
    block.size = block.U16(0);
    const auto layout = LayoutOf(block);
    if (!layout)
        return std::nullopt;
    auto node = ReadNode(block, 0, block.size, *layout);

    std::size_t start = 0;
    while (start <= subBlock.size()) {
        std::size_t stop = subBlock.find('\\', start);
        if (stop == std::string_view::npos)
            stop = subBlock.size();
        const std::string_view key = subBlock.substr(start, stop - start);
        start = stop + 1;
        if (key.empty())
            continue;
        std::optional<Node> match;
        for (std::size_t at = node->childrenOffset; at < node->end && !match;) {
            const auto child = ReadNode(block, at, node->end, *layout);
            // Without a valid length the next child cannot be found, so the search ends here.
            if (!child)
                return std::nullopt;
            if (SameAsciiName(child->key, key))
                match = child;
            at = Align4(child->end);
        }
        if (!match)
            return std::nullopt;
        node = match;
    }
    return Found{*node, *layout};
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const std::filesystem::path &file)
{
    auto bytes = ExecutableVersionBytes(file);
    if (!bytes || bytes->size() < 4)
        return 0;
    // A finder may return more than the block: 512 bytes with a stored length of 500 are cut to
    // 500. A stored length beyond the bytes at hand is refused.
    const std::size_t length = Of(*bytes).U16(0);
    if (length > bytes->size())
        return 0;
    bytes->resize(length);
    return LayoutOf(Of(*bytes)) ? static_cast<std::uint32_t>(length) : 0;
}

bool GetFileVersionInfo(const std::filesystem::path &file, std::uint32_t size, void *data)
{
    const std::uint32_t length = GetFileVersionInfoSize(file);
    if (length == 0 || data == nullptr)
        return false;
    const auto bytes = ExecutableVersionBytes(file);
    if (!bytes)
        return false;
    const std::uint32_t copied = std::min(size, length);
    std::memcpy(data, bytes->data(), copied);
    // With a size of 100 and a block of 800, 100 bytes are copied and the length field becomes 64
    // 00. Nodes that reach past the cut are then refused by ReadNode.
    if (copied < length && copied >= 2) {
        auto *out = static_cast<std::uint8_t *>(data);
        out[0] = static_cast<std::uint8_t>(copied & 0xFF);
        out[1] = static_cast<std::uint8_t>(copied >> 8);
    }
    return true;
}

// Either output may be null when it is not wanted, and both are left alone on failure. The value
// is not copied, so it lives only as long as the block.
bool VerQueryValue(const void *block, std::string_view subBlock, const void **value, std::uint32_t *length)
{
    const auto found = Find(block, subBlock);
    if (!found)
        return false;
    const Node &node = found->node;
    if (value != nullptr)
        *value = static_cast<const std::uint8_t *>(block) + node.valueOffset;
    if (length != nullptr)
        *length = static_cast<std::uint32_t>(found->layout == Layout::Wide && node.text ? node.valueBytes / 2
                                                                                        : node.valueBytes);
    return true;
}

std::optional<std::string> VerQueryValueText(const void *block, std::string_view subBlock)
{
    const auto found = Find(block, subBlock);
    if (!found || !found->node.text)
        return std::nullopt;
    const Node &node = found->node;
    const auto *bytes = static_cast<const std::uint8_t *>(block) + node.valueOffset;
    std::string text;
    if (found->layout == Layout::Narrow) {
        for (std::size_t i = 0; i < node.valueBytes && bytes[i] != 0; ++i)
            text.push_back(static_cast<char>(bytes[i]));
        return text;
    }
    const View units{bytes, node.valueBytes};
    for (std::size_t i = 0; i + 1 < node.valueBytes; i += 2) {
        std::uint32_t ch = units.U16(i);
        if (ch == 0)
            break;
        // A high unit joins the low one after it if that lies wholly inside the value: D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 3 < node.valueBytes) {
            const std::uint32_t low = units.U16(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // The size of the code point decides between one and four bytes, and each byte after the
        // first carries six bits: 0x20AC becomes E2 82 AC.
        if (ch < 0x80) {
            text.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            text.push_back(static_cast<char>(0xC0 | ch >> 6));
            text.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else if (ch < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | ch >> 12));
            text.push_back(static_cast<char>(0x80 | (ch >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | ch >> 18));
            text.push_back(static_cast<char>(0x80 | (ch >> 12 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (ch >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return text;
}

} // namespace platform
