#pragma once
// How the editor shows a byte that is no character: a cell of its own, as
// wide as two hex digits of a small but legible font, with a box and the
// byte's value in it. The marks are shaped with the text around them in a
// font of their own (markfont), which gives each its place; on a line
// where marks and text change places often, in the text's font with the
// marks added (mergedfont), so that the line is shaped in few runs. The
// cells are drawn over them from pictures made once per size.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QSizeF>
#include <QStringView>
#include <QTextCharFormat>

#include <array>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

// Follows every change of the document's text and prepares the changed
// blocks for showing their marks. Only blocks that hold text are looked at,
// so a change of many empty lines costs little.
class EditMarks : public QObject {
public:
    explicit EditMarks(QTextDocument *document);

    // Shows the document in `font`, with the marks' font after it.
    void SetFont(const QFont &font);

    struct Colours {
        QColor text, highlight, highlightedText;
        bool operator==(const Colours &) const = default;
    };
    // Draws the marks of `block`, laid out at `box`, that lie in `area`;
    // those between the document positions `selectionStart` and
    // `selectionEnd` as selected.
    void Paint(QPainter &painter, const QTextBlock &block, const QRectF &box, const QRectF &area, int selectionStart,
               int selectionEnd, const Colours &colours);

    static QColor Background() { return QColor(255, 214, 153); }

private:
    void Prepare(int from, int removed, int added);
    void PrepareBlock(QTextBlock &block, QStringView text);
    const QPixmap &Cell(unsigned char byte, bool selected, QSizeF size, qreal ratio, const Colours &colours);

    QTextDocument *document_;
    QTextCharFormat pieces_[2];
    QFont textFont_;
    bool piecesFollowFont_ = false; // whether the pieces were made for textFont_
    // Whether some block may hold marks or pieces; while none does, every
    // block's state is the one of a new block or no marks.
    bool marked_ = false;
    QFont digits_;
    std::array<std::array<QPixmap, 256>, 2> cells_;
    QSizeF cellSize_;
    QFont cellFont_;
    Colours cellColours_;
};
