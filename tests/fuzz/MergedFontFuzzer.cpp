// The merged font (the text's font with the marks' glyphs added) and the
// marks' own font made for fonts of fuzzed tables: a font that loads gives
// a marks' font as high as itself, and either no merged font or one that
// loads too, with every mark on its own glyph after the font's.

#include "framework/ByteText.h"
#include "framework/FontTables.h"
#include "framework/MarkFont.h"
#include "framework/MarkFontData.h"
#include "framework/MergedFontData.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzInput.h"

#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

namespace {

// The tables the merged font reads or refuses, each under the number that
// names it in the input.
constexpr const char *Tags[] = {
    "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post", "name", "OS/2", "cvt ", "fpgm",
    "prep", "gasp", "GDEF", "GSUB", "GPOS", "kern", "CFF ", "fvar", "gvar", "EBLC", "hdmx", "VDMX",
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzinput::StartApplication();
    return 0;
}

// The input is a list of tables: a byte for the tag, two for the length,
// then the table's bytes; a later table of a tag replaces an earlier one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    std::map<std::string, QByteArray> tables;
    while (!input.empty()) {
        const char *tag = Tags[input.byte() % std::size(Tags)];
        const std::string bytes = input.text(0xFFFF);
        tables[tag] = QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    const QRawFont raw(fonttables::Assemble(tables), 20);
    if (!raw.isValid())
        return 0;
    QString marks;
    for (int byte = 0; byte < 256; ++byte)
        marks += QChar(ByteText::MarkFor(static_cast<unsigned char>(byte)));

    // The marks' own font, as high as the text's as far as a font's
    // numbers go.
    const QRawFont alone(markfont::Data(raw, QStringLiteral("Fuzzed Marks Alone")), 20);
    const qreal highest = 32767 * 20 / raw.unitsPerEm();
    if (!alone.isValid() || std::abs(alone.ascent() - std::clamp(raw.ascent(), -highest, highest)) > 1
        || std::abs(alone.descent() - std::clamp(raw.descent(), -highest, highest)) > 1)
        std::abort();
    const QList<quint32> aloneGlyphs = alone.glyphIndexesForString(marks);
    for (qsizetype byte = 0; byte < aloneGlyphs.size(); ++byte)
        if (aloneGlyphs[byte] != quint32(byte) + 1)
            std::abort();

    // Named as the editor names it, after the text font's family.
    const QString family = QStringLiteral("Varnolt Marks In %1 %2").arg(raw.familyName(), raw.styleName());
    const QByteArray merged = mergedfont::Data(raw, family);
    if (merged.isEmpty())
        return 0;

    const QRawFont font(merged, 20, QFont::PreferNoHinting);
    if (!font.isValid())
        std::abort();
    const unsigned glyphs = fonttables::U16(raw.fontTable("maxp"), 4);
    if (fonttables::U16(font.fontTable("maxp"), 4) != glyphs + 256)
        std::abort();
    const bool plain = std::all_of(family.begin(), family.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    if (plain && font.familyName() != family)
        std::abort();
    const QList<quint32> markGlyphs = font.glyphIndexesForString(marks);
    if (markGlyphs.size() != 256)
        std::abort();
    for (int byte = 0; byte < 256; ++byte)
        if (markGlyphs[byte] != glyphs + unsigned(byte) || !font.pathForGlyph(markGlyphs[byte]).isEmpty())
            std::abort();
    // As wide as in the marks' own font, whatever the font's units.
    for (const QPointF advance : font.advancesForGlyphIndexes(markGlyphs))
        if (std::abs(advance.x() - markfont::Advance * 20) > 1)
            std::abort();
    // Every other character the merged font maps has a glyph of the text's.
    QString sample;
    for (char16_t c = 0x20; c < 0x250; ++c)
        sample += QChar(c);
    for (const quint32 glyph : font.glyphIndexesForString(sample))
        if (glyph >= glyphs)
            std::abort();
    return 0;
}
