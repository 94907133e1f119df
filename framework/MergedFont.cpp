#include "framework/MergedFont.h"

#include "framework/ByteText.h"
#include "framework/MergedFontData.h"
#include "framework/FontTables.h"
#include "framework/MarkFont.h"

#include <QFont>
#include <QRawFont>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace mergedfont {
namespace {

using fonttables::Put16;
using fonttables::U16;
using fonttables::U32;
using fonttables::Writer;

constexpr unsigned Marks = 256;

// The characters of the font's Unicode character map with their glyphs,
// from its subtable of format 12, else of format 4; empty for a map that
// names more characters than Unicode has, which no sound font does. A
// character mapped past the font's `glyphs` is left out: in the merged
// font it would show a mark's glyph or one the font lacks.
std::map<char32_t, std::uint32_t> Characters(const QByteArray &cmap, unsigned glyphs)
{
    std::map<char32_t, std::uint32_t> characters;
    std::uint32_t budget = 0x110000;
    qsizetype format12 = -1, format4 = -1;
    for (unsigned i = 0, count = U16(cmap, 2); i < count; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const unsigned platform = U16(cmap, record), encoding = U16(cmap, record + 2);
        const qsizetype offset = U32(cmap, record + 4);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))))
            continue;
        if (U16(cmap, offset) == 12)
            format12 = offset;
        else if (U16(cmap, offset) == 4 && format4 < 0)
            format4 = offset;
    }
    if (format12 >= 0) {
        for (std::uint32_t g = 0, groups = U32(cmap, format12 + 12); g < groups; ++g) {
            const qsizetype at = format12 + 16 + 12 * qsizetype(g);
            if (at + 12 > cmap.size())
                break;
            const std::uint32_t first = U32(cmap, at), last = std::min<std::uint32_t>(U32(cmap, at + 4), 0x10FFFF);
            for (std::uint32_t c = first; c <= last; ++c) {
                if (budget-- == 0)
                    return {};
                const std::uint64_t glyph = std::uint64_t(U32(cmap, at + 8)) + (c - first);
                if (glyph < glyphs)
                    characters[c] = std::uint32_t(glyph);
            }
        }
    } else if (format4 >= 0) {
        const qsizetype segments = U16(cmap, format4 + 6) / 2;
        const qsizetype ends = format4 + 14, starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (qsizetype s = 0; s < segments; ++s) {
            const unsigned start = U16(cmap, starts + 2 * s), end = U16(cmap, ends + 2 * s);
            const unsigned delta = U16(cmap, deltas + 2 * s), range = U16(cmap, ranges + 2 * s);
            for (unsigned c = start; c <= end && c != 0xFFFF; ++c) {
                if (budget-- == 0)
                    return {};
                unsigned glyph = c;
                if (range != 0) {
                    glyph = U16(cmap, ranges + 2 * s + range + 2 * (c - start));
                    if (glyph == 0)
                        continue;
                }
                glyph = (glyph + delta) & 0xFFFF;
                if (glyph != 0 && glyph < glyphs)
                    characters[c] = glyph;
            }
        }
    }
    return characters;
}

// A character map of format 12 for `characters`, under both Unicode
// encodings that name whole code points.
QByteArray Cmap(const std::map<char32_t, std::uint32_t> &characters)
{
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> groups;
    for (const auto &[c, glyph] : characters) {
        if (!groups.empty()) {
            auto &[first, last, firstGlyph] = groups.back();
            if (c == last + 1 && glyph == firstGlyph + (c - first)) {
                last = c;
                continue;
            }
        }
        groups.emplace_back(c, c, glyph);
    }
    Writer w;
    w.u16(0);
    w.u16(2);
    for (const unsigned platform : {0u, 3u}) {
        w.u16(platform);
        w.u16(platform == 0 ? 4 : 10);
        w.u32(4 + 2 * 8);
    }
    w.u16(12);
    w.u16(0);
    w.u32(std::uint32_t(16 + 12 * groups.size()));
    w.u32(0);
    w.u32(std::uint32_t(groups.size()));
    for (const auto &[first, last, glyph] : groups) {
        w.u32(first);
        w.u32(last);
        w.u32(glyph);
    }
    return w.bytes;
}

} // namespace

QByteArray Data(const QRawFont &raw, const QString &family)
{
    // Outlines of other kinds, variations and bitmaps are left alone.
    for (const char *tag : {"CFF ", "CFF2", "gvar", "fvar", "EBDT", "EBLC", "CBDT", "sbix", "COLR", "SVG "})
        if (!raw.fontTable(tag).isEmpty())
            return {};
    QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"), maxp = raw.fontTable("maxp");
    const QByteArray hmtx = raw.fontTable("hmtx"), loca = raw.fontTable("loca"), post = raw.fontTable("post");
    const QByteArray glyf = raw.fontTable("glyf"), cmap = raw.fontTable("cmap");
    const unsigned glyphs = U16(maxp, 4), metrics = U16(hhea, 34), unitsPerEm = U16(head, 18);
    // Of the index's formats, 0 is short and 1 long; the font libraries
    // take any other as long.
    const unsigned locaFormat = U16(head, 50);
    const qsizetype locaEntry = locaFormat == 1 ? 4 : 2;
    if (glyf.isEmpty() || head.size() < 54 || locaFormat > 1 || hhea.size() < 36 || post.size() < 32 || glyphs == 0
        || glyphs + Marks > 0xFFFF || metrics == 0 || metrics > glyphs
        || hmtx.size() < 4 * qsizetype(metrics) + 2 * qsizetype(glyphs - metrics)
        || loca.size() < locaEntry * (glyphs + 1) || unitsPerEm == 0)
        return {};
    const QByteArray name = fonttables::Name(family);
    std::map<char32_t, std::uint32_t> characters = Characters(cmap, glyphs);
    if (name.isEmpty() || characters.empty())
        return {};
    const unsigned firstMark = glyphs;
    for (unsigned byte = 0; byte < Marks; ++byte)
        characters[ByteText::MarkFor(static_cast<unsigned char>(byte))] = firstMark + byte;

    // Every glyph gets an advance of its own, the marks theirs.
    const unsigned markAdvance = unsigned(markfont::Advance * unitsPerEm);
    Writer metricsOut;
    for (unsigned g = 0; g < glyphs; ++g) {
        const unsigned advance = U16(hmtx, 4 * qsizetype(std::min(g, metrics - 1)));
        const unsigned bearing = g < metrics ? U16(hmtx, 4 * qsizetype(g) + 2)
                                             : U16(hmtx, 4 * qsizetype(metrics) + 2 * qsizetype(g - metrics));
        metricsOut.u16(advance);
        metricsOut.u16(bearing);
    }
    for (unsigned byte = 0; byte < Marks; ++byte) {
        metricsOut.u16(markAdvance);
        metricsOut.u16(0);
    }
    // The marks' glyphs are empty: they all start where the outlines end.
    QByteArray locaOut = loca.left(locaEntry * (glyphs + 1));
    const QByteArray end = locaOut.right(locaEntry);
    for (unsigned byte = 0; byte < Marks; ++byte)
        locaOut += end;

    Put16(maxp, 4, glyphs + Marks);
    Put16(hhea, 34, glyphs + Marks);
    Put16(hhea, 10, std::max(U16(hhea, 10), markAdvance));
    Put16(head, 8, 0); // checksum adjustment, which nothing reads
    Put16(head, 10, 0);
    QByteArray postOut = post.left(32); // without glyph names
    Put16(postOut, 0, 3);
    Put16(postOut, 2, 0);

    std::map<std::string, QByteArray> tables = {
        {"cmap", Cmap(characters)}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},    {"hmtx", metricsOut.bytes},
        {"loca", locaOut},          {"maxp", maxp}, {"name", name}, {"post", postOut},
    };
    // The tables that shape, hint and measure the text stay as they are;
    // those that hold a record for each glyph, and need none, are left out.
    for (const char *tag : {"OS/2", "cvt ", "fpgm", "prep", "gasp", "GDEF", "GSUB", "GPOS", "kern", "VDMX", "BASE"}) {
        const QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace(tag, table);
    }
    return fonttables::Assemble(tables);
}

QString Family(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return QString();
    // One font for each face, whatever its size.
    const QString face = raw.familyName() + u'/' + raw.styleName();
    static std::map<QString, QString> registered;
    auto found = registered.find(face);
    if (found == registered.end()) {
        const QString name = QStringLiteral("Varnolt Marks In %1").arg(QString(face).replace(u'/', u' '));
        found = registered.emplace(face, fonttables::Register(Data(raw, name))).first;
    }
    return found->second;
}

} // namespace mergedfont
