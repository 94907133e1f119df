#pragma once
// The text's own font with a glyph for every mark added, for lines where
// marks and text change places often: in one font a line is shaped in few
// runs of the shaper instead of one at every change between the text's
// font and the marks' font. The text's glyphs, their hinting and their
// shaping rules are the font's own; the marks' glyphs are empty and as wide
// as in the marks' font (markfont::Advance).

#include <QString>

class QFont;

namespace mergedfont {

// The family of that font for text in `font`, registered with the
// application on first use; empty where the text's font cannot take the
// marks (not a TrueType outline font, a variable or a bitmap font, no
// room for more glyphs) or could not be registered.
QString Family(const QFont &font);

} // namespace mergedfont
