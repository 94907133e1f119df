/*
 * Reads and writes big-endian fields of font tables, joins finished tables into one font file in
 * memory and loads it into Qt. Name makes one of the tables, Assemble puts the directory before
 * them all, and Register returns the family under which Qt knows the result.
 */
#include "framework/FontTables.h"

#include <QFontDatabase>
#include <QStringList>

#include <utility>

namespace fonttables {
namespace {

std::uint32_t Checksum(QByteArray table)
{
    // Pads only the by-value copy, so the length the directory records stays the unpadded one.
    while (table.size() % 4)
        table += '\0';
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4)
        sum += U32(table, i);
    return sum;
}

} // namespace

unsigned U16(const QByteArray &table, qsizetype at)
{
    // A field not wholly inside the table reads as 0; U32 tests its halves separately.
    if (at < 0 || at + 2 > table.size())
        return 0;
    return unsigned(quint8(table[at])) << 8 | quint8(table[at + 1]);
}

std::uint32_t U32(const QByteArray &table, qsizetype at)
{
    return std::uint32_t(U16(table, at)) << 16 | U16(table, at + 2);
}

void Put16(QByteArray &table, qsizetype at, unsigned value)
{
    if (at < 0 || at + 2 > table.size())
        return;
    table[at] = char(value >> 8 & 0xFF);
    table[at + 1] = char(value & 0xFF);
}

QByteArray Name(const QString &family)
{
    const std::pair<int, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, QString(family).remove(u' ')}};
    Writer w;
    w.u16(0);
    w.u16(std::size(names));
    w.u16(6 + 12 * std::size(names));
    QByteArray strings;
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (QChar c : text) {
            utf16 += char(c.unicode() >> 8);
            utf16 += char(c.unicode() & 0xFF);
        }
        // Lengths and offsets are 16-bit fields; text that outgrows them gives an empty table.
        if (utf16.size() > 0xFFFF || strings.size() > 0xFFFF)
            return {};
        w.u16(3);
        w.u16(1);
        w.u16(0x409);
        w.u16(id);
        w.u16(unsigned(utf16.size()));
        w.u16(unsigned(strings.size()));
        strings += utf16;
    }
    w.bytes += strings;
    return w.bytes;
}

QByteArray Assemble(const std::map<std::string, QByteArray> &tables)
{
    const unsigned count = unsigned(tables.size());
    unsigned power = 1, selector = 0;
    // Largest power of two within the count: 10 tables give power 8, selector 3, then 128 and 32
    // in the fields.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    Writer w;
    w.u32(0x00010000);
    w.u16(count);
    w.u16(16 * power);
    w.u16(selector);
    w.u16(16 * count - 16 * power);
    // Table data starts after the 12-byte header and 16 bytes per entry; the map's order keeps the
    // tags sorted, as the directory requires.
    std::uint32_t offset = 12 + 16 * count;
    QByteArray data;
    for (const auto &[tag, table] : tables) {
        w.bytes += QByteArray(tag.data(), 4);
        w.u32(Checksum(table));
        w.u32(offset + std::uint32_t(data.size()));
        w.u32(std::uint32_t(table.size()));
        data += table;
        while (data.size() % 4)
            data += '\0';
    }
    return w.bytes + data;
}

QString Register(const QByteArray &data)
{
    // Empty data takes the id of a failed load, -1, which has no families, so both give an empty
    // name.
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

} // namespace fonttables
