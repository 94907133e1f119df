/*
 * Draws a line from left to right, gathering plain characters into a run that is drawn in one
 * piece. A tab or a marked byte first flushes the run, because both start from the x that the
 * run's width leads to.
 */
#include "framework/TPrintText.h"

#include "framework/ByteText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

// A mark's box and the two hex digits of its byte, as the editor draws it.
int DrawMark(QPainter &dc, int x, int top, unsigned char byte)
{
    const QFontMetrics metrics = dc.fontMetrics();
    const QString digits = QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper();
    const int width = metrics.horizontalAdvance(QStringLiteral("00")) + 4;
    const QRect cell(x, top, width, metrics.height());
    dc.save();
    dc.drawRect(cell.adjusted(1, 1, -1, -1));
    QFont small = dc.font();
    // The digits take 11/20 of the line height, so a height of 20 gives 11 pixels.
    small.setPixelSize(std::max(1, metrics.height() * 11 / 20));
    dc.setFont(small);
    dc.drawText(cell, Qt::AlignCenter, digits);
    dc.restore();
    return width;
}

} // namespace

void TPrintText::DrawLine(QPainter &dc, int top, const QString &display)
{
    const QFontMetrics metrics = dc.fontMetrics();
    // At least 1, since the tab step divides by it.
    const int tabStop = std::max(1, TabStopChars * metrics.averageCharWidth());
    const int baseline = top + metrics.ascent();
    int x = 0;
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        dc.drawText(QPoint(x, baseline), run);
        x += metrics.horizontalAdvance(run);
        run.clear();
    };
    for (qsizetype i = 0; i < display.size(); ++i) {
        const QChar ch = display[i];
        if (ch == u'\t') {
            flush();
            // Goes to the next stop even from a stop: with stops every 80, 75 becomes 80 and 80
            // becomes 160.
            x = (x / tabStop + 1) * tabStop;
        } else if (const auto byte = ByteText::MarkedByte(ch.unicode())) {
            flush();
            x += DrawMark(dc, x, top, *byte);
        } else {
            run += ch;
        }
    }
    flush();
}
