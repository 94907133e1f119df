#pragma once
// A font of the editor's own that holds a glyph for every mark code point:
// empty, of one advance, so that marks are shaped with the text around them
// and found at once instead of by a search through every installed font.

#include <QString>

class QFont;

namespace markfont {

// The advance of every mark, in ems.
inline constexpr double Advance = 1.45;

// The family of the marks' font for text in `font`: as high above and
// below the baseline as `font`, so that a line of marks alone is as high
// as a line of text. Registered with the application on first use; empty
// where it could not be registered.
QString Family(const QFont &font);

} // namespace markfont
