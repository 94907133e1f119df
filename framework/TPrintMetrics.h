#pragma once
// How a window's text is measured on a printed page: its font, the height
// of a line and the number of lines a page holds. Page units are screen
// pixels, so a font prints at the size it has on the screen.

#include <QFont>

class QPainter;
class QWidget;

class TPrintMetrics {
public:
    static constexpr int FallbackLineHeight = 10;
    static constexpr int FallbackFontHeight = 12;

    // The window's own font, sized in screen pixels as the screen shows it;
    // without a window or a size, Arial of height 12.
    static QFont ChosenFont(const QWidget *window);
    // Cell height plus external leading of `dc`'s current font, in its
    // logical units; FallbackLineHeight when the metrics cannot be had.
    static int LineHeight(const QPainter &dc);
    // The lines a page of `pageHeight` holds, rounded to the nearest whole line.
    static int LinesPerPage(int pageHeight, int lineHeight);
};
