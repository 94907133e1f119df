#pragma once
// One line of an editor's text drawn onto a printed page as the editor
// shows it: tabs expanded to the device's default stops, every byte the
// editor shows as a mark drawn as a box holding its value.

class QPainter;
class QString;

class TPrintText {
public:
    // Default tab stops fall every this many average character widths.
    static constexpr int TabStopChars = 8;

    // Draws `display` (the editor's view of a line) in `dc`'s current font,
    // its cell's top-left corner at (0, top). Nothing is clipped or wrapped.
    static void DrawLine(QPainter &dc, int top, const QString &display);
};
