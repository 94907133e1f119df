#pragma once
// The bytes of the merged font (MergedFont.h), apart from its registration,
// so that they can be made from any font's tables.

#include <QByteArray>
#include <QString>

class QRawFont;

namespace mergedfont {

// The font file of `raw` with the marks' glyphs added, named `family`;
// empty where `raw` cannot take the marks.
QByteArray Data(const QRawFont &raw, const QString &family);

} // namespace mergedfont
