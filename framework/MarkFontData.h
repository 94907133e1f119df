#pragma once
// The bytes of the marks' font (MarkFont.h), apart from its registration,
// so that they can be made for any font's measures.

#include <QByteArray>
#include <QString>

class QRawFont;

namespace markfont {

// The font file of the marks' font for text in `raw`, named `family`;
// empty where `raw` has no measures.
QByteArray Data(const QRawFont &raw, const QString &family);

} // namespace markfont
