// The text's font with the marks' glyphs added: every character of the
// text's font keeps its glyph's advance and outline, and every mark has a
// glyph as wide as in the marks' own font; both fonts made also from
// damaged fonts.

#include "framework/ByteText.h"
#include "framework/FontTables.h"
#include "framework/MarkFont.h"
#include "framework/MarkFontData.h"
#include "framework/MergedFont.h"
#include "framework/MergedFontData.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using fonttables::Put16;
using fonttables::Writer;

QRawFont Raw(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return QRawFont::fromFont(font);
}

// A font of three glyphs (the missing glyph, then two squares) for 'A' and
// 'B', made table by table so that a case can damage any of them.
struct TinyFont {
    static constexpr unsigned Glyphs = 3, UnitsPerEm = 1000, Width = 600;
    std::map<std::string, QByteArray> tables;

    TinyFont()
    {
        Writer head;
        head.u32(0x00010000);
        head.u32(0x00010000);
        head.u32(0);
        head.u32(0x5F0F3CF5);
        head.u16(0x000B);
        head.u16(UnitsPerEm);
        for (int i = 0; i < 4; ++i)
            head.u32(0);
        for (const int v : {0, 0, int(Width), 800})
            head.s16(v);
        for (const int v : {0, 6, 2, 0, 0}) // style, smallest size, direction, short loca, format
            head.s16(v);
        Writer hhea;
        hhea.u32(0x00010000);
        for (const int v : {800, -200, 0, int(Width), 0, 0, int(Width), 1, 0, 0, 0, 0, 0, 0, 0, int(Glyphs)})
            hhea.s16(v);
        Writer maxp;
        maxp.u32(0x00010000);
        maxp.u16(Glyphs);
        for (const int v : {4, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0})
            maxp.u16(v);
        Writer hmtx, loca, glyf;
        for (unsigned g = 0; g < Glyphs; ++g) {
            hmtx.u16(Width);
            hmtx.u16(g == 0 ? 0 : 100);
            loca.u16(unsigned(glyf.bytes.size() / 2));
            if (g > 0) { // a square, one contour of four points
                for (const int v : {1, 100, 0, 500, 400, 3, 0})
                    glyf.s16(v);
                glyf.bytes += QByteArray(4, '\x01');
                for (const int v : {100, 0, 400, 0, 0, 400, 0, 0, -400, 0})
                    glyf.s16(v);
            }
        }
        loca.u16(unsigned(glyf.bytes.size() / 2));
        Writer post;
        post.u32(0x00030000);
        for (int i = 0; i < 7; ++i)
            post.u32(0);
        tables = {{"head", head.bytes}, {"hhea", hhea.bytes},
                  {"maxp", maxp.bytes}, {"hmtx", hmtx.bytes},
                  {"loca", loca.bytes}, {"glyf", glyf.bytes},
                  {"post", post.bytes}, {"name", fonttables::Name(QStringLiteral("Tiny"))}};
        tables["cmap"] = Format12({{U'A', 1, 1}, {U'B', 1, 2}});
    }

    // A map of format 12 of groups (first character, count, first glyph).
    static QByteArray Format12(const std::vector<std::tuple<char32_t, unsigned, unsigned>> &groups)
    {
        Writer w;
        for (const unsigned v : {0u, 1u, 3u, 10u})
            w.u16(v);
        w.u32(12);
        w.u16(12);
        w.u16(0);
        w.u32(std::uint32_t(16 + 12 * groups.size()));
        w.u32(0);
        w.u32(std::uint32_t(groups.size()));
        for (const auto &[first, count, glyph] : groups) {
            w.u32(first);
            w.u32(first + count - 1);
            w.u32(glyph);
        }
        return w.bytes;
    }

    // A map of format 4 of segments (first, last character, delta).
    static QByteArray Format4(std::vector<std::tuple<char16_t, char16_t, int>> segments)
    {
        segments.emplace_back(0xFFFF, 0xFFFF, 1);
        const unsigned n = unsigned(segments.size());
        Writer w;
        for (const unsigned v : {0u, 1u, 3u, 1u})
            w.u16(v);
        w.u32(12);
        w.u16(4);
        w.u16(16 + 8 * n);
        w.u16(0);
        for (const unsigned v : {2 * n, 2u, 0u, 2 * n - 2})
            w.u16(v);
        for (const auto &segment : segments)
            w.u16(std::get<1>(segment));
        w.u16(0);
        for (const auto &segment : segments)
            w.u16(std::get<0>(segment));
        for (const auto &segment : segments)
            w.s16(std::get<2>(segment));
        for (unsigned i = 0; i < n; ++i)
            w.u16(0);
        return w.bytes;
    }

    QRawFont raw() const { return QRawFont(fonttables::Assemble(tables), 20); }
};

enum class Outcome {
    Merged,
    Refused
};

QString Marks()
{
    QString marks;
    for (int byte = 0; byte < 256; ++byte)
        marks += QChar(ByteText::MarkFor(static_cast<unsigned char>(byte)));
    return marks;
}

} // namespace

// Fonts from the user's machine are outside input: a damaged one gives
// either no merged font or a sound one, whose characters keep their glyphs
// and whose marks have glyphs of their own after the font's.
TEST(MergedFont, ADamagedFontGivesNoneOrASoundOne)
{
    const struct {
        const char *name;
        std::function<void(TinyFont &)> damage;
        Outcome outcome;
    } cases[] = {
        {"sound", [](TinyFont &) {}, Outcome::Merged},
        {"format 4",
         [](TinyFont &f) {
             f.tables["cmap"] = TinyFont::Format4({{u'A', u'B', 1 - 'A'}});
         },
         Outcome::Merged},
        // Characters mapped past the last glyph keep no glyph, rather than
        // a mark's or none in the font.
        {"format 12 past the last glyph",
         [](TinyFont &f) {
             f.tables["cmap"] = TinyFont::Format12({{U'A', 2, 1}, {U'C', 3, 2}, {U'X', 2, 0xFFFFFFFF}});
         },
         Outcome::Merged},
        {"format 4 past the last glyph",
         [](TinyFont &f) {
             f.tables["cmap"] = TinyFont::Format4({{u'A', u'E', 1 - 'A'}, {u'X', u'Y', 0xFFFF - 'X'}});
         },
         Outcome::Merged},
        // A format of the glyphs' index that is neither short nor long:
        // read as long by the font libraries, which the marks would not be.
        {"index format 2", [](TinyFont &f) { Put16(f.tables["head"], 50, 2); }, Outcome::Refused},
        // The most units an em that a font may have: the marks' advance,
        // half as wide again as an em, still fits the font's numbers.
        {"16384 units an em", [](TinyFont &f) { Put16(f.tables["head"], 18, 16384); }, Outcome::Merged},
        // The marks' empty glyphs start where the last glyph ends, past the
        // glyph table's end here: still empty.
        {"glyph table shorter than its index", [](TinyFont &f) { f.tables["glyf"].chop(8); }, Outcome::Merged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TinyFont tiny;
        c.damage(tiny);
        const QRawFont raw = tiny.raw();
        ASSERT_TRUE(raw.isValid());
        const QByteArray data = mergedfont::Data(raw, QStringLiteral("Tiny Marks"));
        if (c.outcome == Outcome::Refused) {
            EXPECT_TRUE(data.isEmpty());
            continue;
        }
        ASSERT_FALSE(data.isEmpty());
        const QRawFont merged(data, 20);
        ASSERT_TRUE(merged.isValid());
        EXPECT_EQ(merged.glyphIndexesForString(QStringLiteral("AB")), (QList<quint32>{1, 2}));
        for (const quint32 glyph : merged.glyphIndexesForString(QStringLiteral("CDEXY")))
            EXPECT_LT(glyph, TinyFont::Glyphs);
        const QList<quint32> marks = merged.glyphIndexesForString(Marks());
        ASSERT_EQ(marks.size(), 256);
        for (int byte = 0; byte < 256; ++byte) {
            ASSERT_EQ(marks[byte], TinyFont::Glyphs + unsigned(byte)) << byte;
            ASSERT_TRUE(merged.pathForGlyph(marks[byte]).isEmpty()) << byte;
        }
        for (const QPointF advance : merged.advancesForGlyphIndexes(marks))
            ASSERT_NEAR(advance.x(), markfont::Advance * 20, 1);
    }
}

// The merged font's name holds the text font's family, which that font's
// own name table gives: one too long for a name table gives no merged font
// rather than one whose names point into each other.
TEST(MergedFont, TakesTheNameItIsGivenOrNone)
{
    for (const auto &[length, outcome] : {std::pair{qsizetype(1), Outcome::Merged},
                                          {12000, Outcome::Merged},
                                          {20000, Outcome::Refused},
                                          {40000, Outcome::Refused}}) {
        SCOPED_TRACE(length);
        const QString family(length, u'x');
        const QByteArray data = mergedfont::Data(TinyFont().raw(), family);
        if (outcome == Outcome::Refused) {
            EXPECT_TRUE(data.isEmpty());
            continue;
        }
        const QRawFont merged(data, 20);
        ASSERT_TRUE(merged.isValid());
        EXPECT_EQ(merged.familyName(), family);
    }
}

// The marks' own font is as high as the text's, also where the text's
// font gives its height in the wider numbers of its OS/2 table, past what
// a font's own numbers hold; there as high as those numbers allow.
TEST(MarkFont, IsAsHighAsTheTextsFont)
{
    const struct {
        const char *name;
        unsigned ascent, descent;
    } cases[] = {{"ordinary", 900, 300}, {"highest", 32767, 300}, {"too high", 52480, 40000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TinyFont tiny;
        Put16(tiny.tables["hhea"], 4, 0); // ascender and descender: none, so OS/2's count
        Put16(tiny.tables["hhea"], 6, 0);
        QByteArray os2(78, '\0');
        Put16(os2, 4, 400); // weight
        Put16(os2, 6, 5);   // width
        Put16(os2, 74, c.ascent);
        Put16(os2, 76, c.descent);
        tiny.tables["OS/2"] = os2;
        const QRawFont raw = tiny.raw();
        ASSERT_TRUE(raw.isValid());
        const qreal scale = 20.0 / TinyFont::UnitsPerEm;
        ASSERT_NEAR(raw.ascent(), c.ascent * scale, 1);
        const QRawFont marks(markfont::Data(raw, QStringLiteral("Tiny Marks Alone")), 20);
        ASSERT_TRUE(marks.isValid());
        EXPECT_NEAR(marks.ascent(), std::min(c.ascent, 32767u) * scale, 1);
        EXPECT_NEAR(marks.descent(), std::min(c.descent, 32767u) * scale, 1);
        EXPECT_EQ(marks.glyphIndexesForString(Marks()).front(), 1u);
    }
}

TEST(MergedFont, KeepsTheTextsGlyphsAndGivesEachMarkOne)
{
    for (const char *name : {"DejaVu Sans", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(name);
        QFont text{QString::fromLatin1(name)};
        text.setPixelSize(40);
        const QRawFont original = QRawFont::fromFont(text);
        if (original.familyName() != QString::fromLatin1(name))
            GTEST_SKIP() << name << " is not installed";
        const QString family = mergedfont::Family(text);
        ASSERT_FALSE(family.isEmpty());
        EXPECT_EQ(mergedfont::Family(text), family) << "made once";
        const QRawFont merged = Raw(family, 40);
        ASSERT_TRUE(merged.isValid());
        EXPECT_EQ(merged.ascent(), original.ascent());
        EXPECT_EQ(merged.descent(), original.descent());

        // Characters from the start, the middle and the end of the font's
        // map, and one it lacks.
        const QString sample = QString::fromUtf8("AVfi~\xC3\xA9\xE2\x82\xAC\xD0\x96\xCE\xBB\xEF\xAC\x81");
        const QList<quint32> before = original.glyphIndexesForString(sample);
        const QList<quint32> after = merged.glyphIndexesForString(sample);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after, before);
        EXPECT_EQ(merged.advancesForGlyphIndexes(after), original.advancesForGlyphIndexes(before));
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_EQ(merged.pathForGlyph(after[i]), original.pathForGlyph(before[i])) << i;
        EXPECT_FALSE(merged.supportsCharacter(char32_t(0x4E2D)));

        QString marks;
        for (int byte = 0; byte < 256; ++byte)
            marks += QChar(ByteText::MarkFor(static_cast<unsigned char>(byte)));
        const QList<quint32> markGlyphs = merged.glyphIndexesForString(marks);
        ASSERT_EQ(markGlyphs.size(), 256);
        for (int byte = 0; byte < 256; ++byte) {
            EXPECT_NE(markGlyphs[byte], 0u) << byte;
            if (byte > 0) {
                EXPECT_NE(markGlyphs[byte], markGlyphs[byte - 1]) << byte;
            }
        }
        const QRawFont marksFont = Raw(markfont::Family(text), 40);
        const QList<QPointF> advances = merged.advancesForGlyphIndexes(markGlyphs);
        const QList<QPointF> expected = marksFont.advancesForGlyphIndexes(marksFont.glyphIndexesForString(marks));
        EXPECT_EQ(advances, expected);
    }
}

// Fonts whose outlines are of another kind (CFF, Type 1) keep the two
// fonts.
TEST(MergedFont, AFontOfOtherOutlinesTakesNoMarks)
{
    QFont other(QStringLiteral("Nimbus Sans"));
    const QRawFont raw = QRawFont::fromFont(other);
    if (!raw.isValid() || !raw.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "no font of other outlines installed";
    EXPECT_TRUE(mergedfont::Family(other).isEmpty());
}
