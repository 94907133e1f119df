#pragma once
// How the editor shows a byte that is no character: a cell of its own, as
// wide as two hex digits of a small but legible font, with a box and the
// byte's value in it. The text layout gives the cell its place and colour
// (marks are shaped in the editor's own font alone, so no search through
// the other fonts); the box and digits are drawn over it from pictures made
// once per size.

#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

class QPainter;
class QRectF;
class QTextBlock;

class EditMarks : public QSyntaxHighlighter {
public:
    explicit EditMarks(QTextDocument *document, const QFont &font);

    // Measures the cells for `font`; every block is shown anew.
    void SetFont(const QFont &font);

    // Draws the marks of `block`, laid out at `box`, that lie in `area`.
    void Paint(QPainter &painter, const QTextBlock &block, const QRectF &box, const QRectF &area,
               const QColor &text);

    static QColor Background() { return QColor(255, 214, 153); }

protected:
    void highlightBlock(const QString &text) override;

private:
    const QPixmap &Cell(unsigned char byte, QSizeF size, qreal ratio, const QColor &text);

    QTextCharFormat mark_;
    QFont digits_;
    std::array<QPixmap, 256> cells_;
    QSizeF cellSize_;
    QColor cellText_;
};
