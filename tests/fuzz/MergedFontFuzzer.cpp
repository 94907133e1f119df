// The merged font (the text's font with the marks' glyphs added) made from
// fonts of fuzzed tables: a font that loads gives either no merged font or
// one that loads too, with every mark on its own glyph after the font's.

#include "framework/ByteText.h"
#include "framework/FontTables.h"
#include "framework/MarkFont.h"
#include "framework/MergedFontData.h"
#include "tests/fuzz/FuzzInput.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "merged_font_fuzzer";
    static char *argv[] = {name, nullptr};
    // Never destroyed: what Qt and the font libraries hold stays reachable
    // until the process ends, as in the program.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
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
    const QByteArray merged = mergedfont::Data(raw, QStringLiteral("Fuzzed Marks"));
    if (merged.isEmpty())
        return 0;

    const QRawFont font(merged, 20, QFont::PreferNoHinting);
    if (!font.isValid())
        std::abort();
    const unsigned glyphs = fonttables::U16(raw.fontTable("maxp"), 4);
    if (fonttables::U16(font.fontTable("maxp"), 4) != glyphs + 256)
        std::abort();
    QString marks;
    for (int byte = 0; byte < 256; ++byte)
        marks += QChar(ByteText::MarkFor(static_cast<unsigned char>(byte)));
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
