#include "framework/TPrintMetrics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

QFont TPrintMetrics::ChosenFont(const QWidget *window)
{
    // Only a font given to the editor counts as its own; one it merely
    // inherits from the desktop does not.
    if (window && window->testAttribute(Qt::WA_SetFont)) {
        // A point size would be taken at the printer's resolution; pixels
        // are page units.
        const int pixels = QFontInfo(window->font()).pixelSize();
        if (pixels > 0) {
            QFont font = window->font();
            font.setPixelSize(pixels);
            return font;
        }
    }
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(FallbackFontHeight);
    arial.setWeight(QFont::Normal);
    arial.setItalic(false);
    arial.setUnderline(false);
    arial.setStrikeOut(false);
    return arial;
}

int TPrintMetrics::LineHeight(const QPainter &dc)
{
    if (!dc.isActive())
        return FallbackLineHeight;
    const QFontMetrics metrics = dc.fontMetrics();
    // Some fonts report a negative leading; lines would then overlap.
    const int height = metrics.height() + std::max(0, metrics.leading());
    return height > 0 ? height : FallbackLineHeight;
}

int TPrintMetrics::LinesPerPage(int pageHeight, int lineHeight)
{
    if (pageHeight <= 0 || lineHeight <= 0)
        return 0;
    return (2 * pageHeight + lineHeight) / (2 * lineHeight);
}
