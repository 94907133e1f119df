#include "framework/MarkFont.h"

#include "framework/ByteText.h"
#include "framework/FontTables.h"
#include "framework/MarkFontData.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>
#include <optional>
#include <string>

namespace markfont {
namespace {

constexpr int Glyphs = 257; // the missing glyph, then one a byte

// The vertical measures of the text's font, in its own units.
struct Metrics {
    int unitsPerEm, ascent, descent, lineGap;
    auto operator<=>(const Metrics &) const = default;
    int advance() const { return int(Advance * unitsPerEm); }
};

using fonttables::Writer;

QByteArray Head(const Metrics &m)
{
    Writer w;
    w.u32(0x00010000); // version
    w.u32(0x00010000); // font revision
    w.u32(0);          // checksum adjustment
    w.u32(0x5F0F3CF5); // magic
    w.u16(0x000B);     // baseline at 0, integer scaling
    w.u16(unsigned(m.unitsPerEm));
    for (int i = 0; i < 4; ++i)
        w.u32(0); // created, modified
    w.s16(0);
    w.s16(-m.descent);
    w.s16(m.advance());
    w.s16(m.ascent);
    w.u16(0); // style
    w.u16(6); // smallest readable size
    w.s16(2); // direction hint
    w.s16(0); // short offsets in loca
    w.s16(0); // glyph data format
    return w.bytes;
}

QByteArray Hhea(const Metrics &m)
{
    Writer w;
    w.u32(0x00010000);
    w.s16(m.ascent);
    w.s16(-m.descent);
    w.s16(m.lineGap);
    w.u16(unsigned(m.advance()));
    w.s16(0);
    w.s16(0);
    w.s16(m.advance());
    w.s16(1); // caret upright
    w.s16(0);
    w.s16(0);
    for (int i = 0; i < 4; ++i)
        w.s16(0);
    w.s16(0);
    w.u16(Glyphs);
    return w.bytes;
}

QByteArray Maxp()
{
    Writer w;
    w.u32(0x00010000);
    w.u16(Glyphs);
    w.u16(4); // points
    w.u16(1); // contours
    w.u16(0);
    w.u16(0);
    w.u16(2); // zones
    for (int i = 0; i < 8; ++i)
        w.u16(0);
    return w.bytes;
}

QByteArray Hmtx(const Metrics &m)
{
    Writer w;
    for (int g = 0; g < Glyphs; ++g) {
        w.u16(unsigned(m.advance()));
        w.s16(0);
    }
    return w.bytes;
}

// The missing glyph is a rectangle, so that the font has an outline at
// all; every mark glyph is empty.
QByteArray Glyf(const Metrics &m)
{
    Writer w;
    w.s16(1); // contours
    w.s16(50);
    w.s16(0);
    w.s16(m.advance() - 50);
    w.s16(m.ascent);
    w.u16(3); // last point
    w.u16(0); // no instructions
    for (int i = 0; i < 4; ++i)
        w.bytes += char(0x01); // on the curve, long coordinates
    for (int dx : {50, 0, m.advance() - 100, 0})
        w.s16(dx);
    for (int dy : {0, m.ascent, 0, -m.ascent})
        w.s16(dy);
    return w.bytes;
}

QByteArray Loca(int glyfLength)
{
    Writer w;
    w.u16(0);
    for (int g = 1; g <= Glyphs; ++g)
        w.u16(unsigned(glyfLength / 2));
    return w.bytes;
}

QByteArray Cmap()
{
    const unsigned first = ByteText::MarkFor(0), last = ByteText::MarkFor(0xFF);
    Writer w;
    w.u16(0);
    w.u16(1);
    w.u16(3); // Windows
    w.u16(1); // Unicode BMP
    w.u32(12);
    w.u16(4);  // format
    w.u16(32); // length
    w.u16(0);  // language
    w.u16(4);  // two segments
    w.u16(4);
    w.u16(1);
    w.u16(0);
    w.u16(last);
    w.u16(0xFFFF);
    w.u16(0);
    w.u16(first);
    w.u16(0xFFFF);
    w.u16((1 - first) & 0xFFFF); // the first mark is glyph 1
    w.u16(1);
    w.u16(0);
    w.u16(0);
    return w.bytes;
}

QByteArray Post()
{
    Writer w;
    w.u32(0x00030000);
    w.u32(0);
    w.s16(-100);
    w.s16(50);
    w.u32(0);
    for (int i = 0; i < 4; ++i)
        w.u32(0);
    return w.bytes;
}

QByteArray Font(const QString &family, const Metrics &m)
{
    const QByteArray glyf = Glyf(m);
    return fonttables::Assemble({
        {"cmap", Cmap()},
        {"glyf", glyf},
        {"head", Head(m)},
        {"hhea", Hhea(m)},
        {"hmtx", Hmtx(m)},
        {"loca", Loca(int(glyf.size()))},
        {"maxp", Maxp()},
        {"name", fonttables::Name(family)},
        {"post", Post()},
    });
}

// The measures of `raw` in its own units; none where it has none. A font
// may give its height in its OS/2 table's unsigned numbers, past what the
// signed numbers of a font's own measures hold: there the marks' font is
// as high as they allow.
std::optional<Metrics> MetricsOf(const QRawFont &raw)
{
    if (!raw.isValid() || raw.pixelSize() <= 0)
        return std::nullopt;
    const qreal units = raw.unitsPerEm() / raw.pixelSize();
    const auto inUnits = [units](qreal pixels) {
        return int(std::clamp(std::lround(pixels * units), -32767L, 32767L));
    };
    return Metrics{int(raw.unitsPerEm()), inUnits(raw.ascent()), inUnits(raw.descent()), inUnits(raw.leading())};
}

} // namespace

QByteArray Data(const QRawFont &raw, const QString &family)
{
    const std::optional<Metrics> metrics = MetricsOf(raw);
    return metrics ? Font(family, *metrics) : QByteArray();
}

QString Family(const QFont &font)
{
    const std::optional<Metrics> measured = MetricsOf(QRawFont::fromFont(font));
    if (!measured)
        return QString();
    const Metrics metrics = *measured;
    static std::map<Metrics, QString> registered;
    auto found = registered.find(metrics);
    if (found == registered.end()) {
        const QString name = QStringLiteral("Varnolt Marks %1 %2 %3 %4")
                                 .arg(metrics.unitsPerEm)
                                 .arg(metrics.ascent)
                                 .arg(metrics.descent)
                                 .arg(metrics.lineGap);
        found = registered.emplace(metrics, fonttables::Register(Font(name, metrics))).first;
    }
    return found->second;
}

} // namespace markfont
