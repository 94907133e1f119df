#include "framework/EditMarks.h"

#include "framework/ByteText.h"
#include "framework/MarkFont.h"
#include "framework/MergedFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A block's state, as flags: whether it holds a mark, so that painting
// passes over the others without looking at their text, and whether it is
// cut into pieces.
constexpr int HoldsMarks = 1;
constexpr int CutIntoPieces = 2;

// Short lines are shaped again at each paint at little cost; longer ones
// keep their glyphs.
constexpr qsizetype LongLine = 200;

// Where marks and text alternate, Qt's painter splits a piece of text at
// every change of font with a walk over the whole piece: a line is cut
// into pieces of about this many characters, each before a mark, where no
// two characters shape together.
constexpr qsizetype PieceLength = 64;
constexpr int ManyChanges = 2 * PieceLength;

// A change that brings in more characters than this brings many lines.
constexpr int ManyCharacters = 4096;

bool IsPiece(const QTextLayout::FormatRange &range) { return range.format.hasProperty(QTextFormat::UserProperty); }

} // namespace

EditMarks::EditMarks(QTextDocument *document) : QObject(document), document_(document)
{
    // Two formats that draw alike and differ only in a property of ours,
    // so that the pieces they alternate on are laid out apart.
    for (int i = 0; i < 2; ++i)
        pieces_[i].setProperty(QTextFormat::UserProperty, i);
    connect(document, &QTextDocument::contentsChange, this, &EditMarks::Prepare);
}

void EditMarks::SetFont(const QFont &font)
{
    const QString marks = markfont::Family(font);
    QStringList families = font.families();
    if (families.isEmpty())
        families = QStringList(font.family());
    QFont shown = font;
    if (!marks.isEmpty() && !families.contains(marks))
        shown.setFamilies(families << marks);
    if (shown == document_->defaultFont())
        return;
    textFont_ = font;
    piecesFollowFont_ = false;
    document_->setDefaultFont(shown);
    Prepare(0, 0, document_->characterCount());
}

void EditMarks::Prepare(int from, int removed, int added)
{
    // The blocks the change touched, as the document's layout lays them
    // out again right after this.
    QTextBlock block = document_->findBlock(from);
    QTextBlock last = document_->findBlock(from + added + (removed > 0 ? 1 : 0));
    if (!last.isValid())
        last = document_->lastBlock();
    if (!block.isValid())
        return;
    // While no block is marked, an empty block needs nothing: where every
    // block the change touched is empty (each is one character long, its
    // separator), none is looked at, and many empty lines cost nothing.
    if (!marked_ && last.position() + last.length() - block.position() == last.blockNumber() - block.blockNumber() + 1)
        return;
    const bool wholeDocument = block == document_->firstBlock() && last == document_->lastBlock();
    // A block's own text is found by a search through the document; where
    // many lines came in, their texts are taken from the whole text at
    // once instead, each following the one before.
    QString whole = added > ManyCharacters ? document_->toRawText() : QString();
    if (whole.size() != document_->characterCount() - 1)
        whole.clear(); // positions in it would not be the document's
    qsizetype position = block.position();
    bool anyMarked = false;
    for (; block.isValid(); block = block.next()) {
        const qsizetype length = block.length() - 1;
        QString own;
        if (whole.isEmpty() && length > 0)
            own = block.text();
        PrepareBlock(block, whole.isEmpty() ? QStringView(own) : QStringView(whole).mid(position, length));
        anyMarked = anyMarked || block.userState() > 0;
        position += length + 1;
        if (block == last)
            break;
    }
    if (anyMarked)
        marked_ = true;
    else if (wholeDocument)
        marked_ = false;
}

void EditMarks::PrepareBlock(QTextBlock &block, QStringView text)
{
    const int before = std::max(0, block.userState()); // -1 for a new block
    int state = 0;
    QList<QTextLayout::FormatRange> pieces;
    // An empty block holds nothing to look at: many empty lines cost no
    // more than walking over them.
    if (!text.isEmpty()) {
        // The shaped glyphs stay with the block's layout until the block
        // changes, so a paint does not shape the line again.
        if (text.size() > LongLine)
            block.layout()->setCacheEnabled(true);
        // Where marks and text change places often, the line is cut into
        // pieces; elsewhere it stays whole, and an edit changes no format.
        int changes = 0;
        bool previous = false;
        for (QChar ch : text) {
            const bool mark = ByteText::MarkedByte(ch.unicode()).has_value();
            if (mark)
                state |= HoldsMarks;
            changes += mark != previous;
            previous = mark;
        }
        if (changes > ManyChanges) {
            if (!piecesFollowFont_) {
                // A line cut into pieces shows its text and marks in one
                // font, the text's own with the marks added, so that the
                // shaper takes a piece in one run instead of one at each
                // change of font. Where that font cannot be made, the two
                // fonts alternate as on other lines.
                const QString merged = mergedfont::Family(textFont_);
                for (QTextCharFormat &piece : pieces_) {
                    if (merged.isEmpty())
                        piece.clearProperty(QTextFormat::FontFamilies);
                    else
                        piece.setFontFamilies(QStringList(merged) + document_->defaultFont().families());
                }
                piecesFollowFont_ = true;
            }
            const auto cut = [&](qsizetype start, qsizetype end) {
                pieces.append({int(start), int(end - start), pieces_[pieces.size() % 2]});
            };
            qsizetype pieceStart = 0;
            for (qsizetype i = PieceLength; i < text.size(); ++i) {
                if (i - pieceStart < PieceLength || !ByteText::MarkedByte(text[i].unicode()))
                    continue;
                cut(pieceStart, i);
                pieceStart = i;
            }
            cut(pieceStart, text.size());
            state |= CutIntoPieces;
        }
    }
    if ((state | before) & CutIntoPieces) {
        // Other formats of the layout, such as those of text being composed
        // in an input method, stay.
        QTextLayout *layout = block.layout();
        QList<QTextLayout::FormatRange> formats = layout->formats();
        formats.removeIf(IsPiece);
        layout->setFormats(formats + pieces);
        document_->markContentsDirty(block.position(), block.length());
    }
    if (state != block.userState())
        block.setUserState(state);
}

const QPixmap &EditMarks::Cell(unsigned char byte, bool selected, QSizeF size, qreal ratio, const Colours &colours)
{
    const QFont font = document_->defaultFont();
    if (size != cellSize_ || font != cellFont_ || colours != cellColours_) {
        for (auto &cells : cells_)
            cells.fill(QPixmap());
        cellSize_ = size;
        cellFont_ = font;
        cellColours_ = colours;
        // Digits of about three quarters of the line's height, condensed
        // where the font has such a face, as large as two fit the cell.
        digits_ = QFont(font.family());
        digits_.setStretch(QFont::SemiCondensed);
        for (int pixels = std::max(6, int(size.height() * 0.72)); pixels >= 6; --pixels) {
            digits_.setPixelSize(pixels);
            const QFontMetricsF metrics(digits_);
            qreal widest = 0;
            for (char digit : QByteArrayView("0123456789ABCDEF"))
                widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
            if (2 * widest + 3 <= size.width())
                break;
        }
    }
    QPixmap &cell = cells_[selected][byte];
    if (!cell.isNull())
        return cell;
    cell = QPixmap((size * ratio).toSize());
    cell.setDevicePixelRatio(ratio);
    QPainter painter(&cell);
    const QRectF area(QPointF(), size);
    cell.fill(selected ? colours.highlight : Background());
    // Each byte in a box of its own, so that neighbours read apart.
    painter.setPen(Background().darker(140));
    painter.drawRect(area.adjusted(0.5, 1.5, -0.5, -1.5));
    painter.setFont(digits_);
    painter.setPen(selected ? colours.highlightedText : colours.text);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper());
    return cell;
}

void EditMarks::Paint(QPainter &painter, const QTextBlock &block, const QRectF &box, const QRectF &area,
                      int selectionStart, int selectionEnd, const Colours &colours)
{
    if (block.userState() < 0 || !(block.userState() & HoldsMarks))
        return;
    const QTextLayout *layout = block.layout();
    // Lines are not wrapped: one line a block.
    const QTextLine line = layout->lineCount() ? layout->lineAt(0) : QTextLine();
    if (!line.isValid())
        return;
    const QString text = block.text();
    // Only the columns in the area are looked at: a blink redraws the
    // marks beside the cursor, not the whole line.
    const qsizetype first = std::max(0, line.xToCursor(area.left() - box.left()) - 1);
    const qsizetype last = std::min<qsizetype>(text.size(), line.xToCursor(area.right() - box.left()) + 1);
    const qreal ratio = painter.device()->devicePixelRatioF();
    qreal left = 0, width = 0;
    bool following = false; // the previous column was a mark whose place is known
    for (qsizetype i = first; i < last; ++i) {
        const auto byte = ByteText::MarkedByte(text[i].unicode());
        if (!byte) {
            following = false;
            continue;
        }
        // Every mark has the same advance: only the first of a row is
        // measured.
        if (following) {
            left += width;
        } else {
            left = line.cursorToX(int(i));
            width = line.cursorToX(int(i) + 1) - left;
            following = true;
        }
        // The cell leaves the column of a cursor before it free.
        const QRectF cell(box.left() + left + 1, box.top() + line.y(), width - 1, line.height());
        if (!cell.intersects(area) || cell.width() < 1)
            continue;
        const int position = block.position() + int(i);
        const bool selected = position >= selectionStart && position < selectionEnd;
        painter.drawPixmap(cell.topLeft(), Cell(*byte, selected, cell.size(), ratio, colours));
    }
}
