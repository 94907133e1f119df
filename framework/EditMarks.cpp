#include "framework/EditMarks.h"

#include "framework/ByteText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A block's state: whether it holds a mark, so that painting passes over
// the others without looking at their text.
constexpr int HoldsMarks = 1;

} // namespace

EditMarks::EditMarks(QTextDocument *document, const QFont &font) : QSyntaxHighlighter(document)
{
    mark_.setBackground(Background());
    // The glyph is hidden under the cell; the digits are drawn over it.
    mark_.setForeground(Background());
    mark_.setFontStyleStrategy(QFont::NoFontMerging);
    SetFont(font);
}

void EditMarks::SetFont(const QFont &font)
{
    // Digits of about three quarters of the line's height, condensed where
    // the font has such a face: legible at 1x, and two fit a cell.
    const QFontMetricsF metrics(font);
    digits_ = font;
    digits_.setPixelSize(std::max(8, int(metrics.height() * 0.72)));
    digits_.setStretch(QFont::SemiCondensed);
    const QFontMetricsF digitMetrics(digits_);
    qreal widest = 0;
    for (char digit : QByteArrayView("0123456789ABCDEF"))
        widest = std::max(widest, digitMetrics.horizontalAdvance(QLatin1Char(digit)));
    const qreal cell = std::ceil(2 * widest + 5);
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::NoFontMerging);
    const qreal glyph = QFontMetricsF(shaped).horizontalAdvance(QChar(ByteText::MarkFor(0)));
    mark_.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    mark_.setFontLetterSpacing(std::max<qreal>(0, cell - glyph));
    cellSize_ = QSizeF();
    rehighlight();
}

void EditMarks::highlightBlock(const QString &text)
{
    // The shaped glyphs stay with the block's layout until the block
    // changes, so a paint does not shape the line again.
    currentBlock().layout()->setCacheEnabled(true);
    bool marks = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!ByteText::MarkedByte(text[i].unicode()))
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && ByteText::MarkedByte(text[end].unicode()))
            ++end;
        setFormat(int(i), int(end - i), mark_);
        marks = true;
        i = end - 1;
    }
    setCurrentBlockState(marks ? HoldsMarks : 0);
}

const QPixmap &EditMarks::Cell(unsigned char byte, QSizeF size, qreal ratio, const QColor &text)
{
    if (size != cellSize_ || text != cellText_) {
        cells_.fill(QPixmap());
        cellSize_ = size;
        cellText_ = text;
    }
    QPixmap &cell = cells_[byte];
    if (!cell.isNull())
        return cell;
    cell = QPixmap((size * ratio).toSize());
    cell.setDevicePixelRatio(ratio);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    const QRectF area(QPointF(), size);
    // Each byte in a box of its own, so that neighbours read apart.
    painter.setPen(Background().darker(140));
    painter.drawRect(area.adjusted(0.5, 1.5, -0.5, -1.5));
    painter.setFont(digits_);
    painter.setPen(text);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper());
    return cell;
}

void EditMarks::Paint(QPainter &painter, const QTextBlock &block, const QRectF &box, const QRectF &area,
                      const QColor &text)
{
    if (block.userState() != HoldsMarks)
        return;
    const QTextLayout *layout = block.layout();
    // Lines are not wrapped: one line a block.
    const QTextLine line = layout->lineCount() ? layout->lineAt(0) : QTextLine();
    if (!line.isValid())
        return;
    const QString blockText = block.text();
    // Only the columns in the area are looked at: a blink redraws the
    // marks beside the cursor, not the whole line.
    const qsizetype first = std::max(0, line.xToCursor(area.left() - box.left()) - 1);
    const qsizetype last = std::min<qsizetype>(blockText.size(), line.xToCursor(area.right() - box.left()) + 1);
    const qreal ratio = painter.device()->devicePixelRatioF();
    qreal left = 0, width = 0;
    bool following = false; // the previous column was a mark whose place is known
    for (qsizetype i = first; i < last; ++i) {
        const auto byte = ByteText::MarkedByte(blockText[i].unicode());
        if (!byte) {
            following = false;
            continue;
        }
        // Marks in a row share one format and so one width: only the first
        // of a row is measured.
        if (following) {
            left += width;
        } else {
            left = line.cursorToX(int(i));
            width = line.cursorToX(int(i) + 1) - left;
            following = true;
        }
        const QRectF cell(box.left() + left, box.top() + line.y(), width, line.height());
        if (cell.intersects(area))
            painter.drawPixmap(cell.topLeft(), Cell(*byte, cell.size(), ratio, text));
    }
}
