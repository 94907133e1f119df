// The text's font with the marks' glyphs added: every character of the
// text's font keeps its glyph's advance and outline, and every mark has a
// glyph as wide as in the marks' own font.

#include "framework/ByteText.h"
#include "framework/MarkFont.h"
#include "framework/MergedFont.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

namespace {

QRawFont Raw(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return QRawFont::fromFont(font);
}

} // namespace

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
