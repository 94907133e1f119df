#pragma once
// The editor's view of a document's bytes, and back again.
//
// CR LF shows as a block break (U+2029, as QTextDocument::toRawText gives
// it); well-formed UTF-8 shows as its characters; every other byte, and
// every byte of a character the text document would change or that cannot
// be seen, shows as a mark: the code point MarkBase + byte. Marks themselves
// held as UTF-8 are shown as marks byte by byte, so FromDisplay(ToDisplay(b))
// == b for every byte string b.

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace ByteText {

inline constexpr char32_t MarkBase = 0xF700; // a Private Use Area page
inline constexpr char16_t BlockBreak = 0x2029;

char16_t MarkFor(unsigned char byte);
// The byte a mark stands for; nothing for any other character.
std::optional<unsigned char> MarkedByte(char32_t ch);

// Whether a character arriving as UTF-8 may show as itself.
bool ShowsAsItself(char32_t ch);

QString ToDisplay(std::string_view bytes);
std::string FromDisplay(QStringView display);

// The number of bytes FromDisplay(display) would give, without making them.
std::size_t ByteLength(QStringView display);

// The index in `display` of the character that holds byte `offset` of its
// bytes; display.size() at or beyond the end.
qsizetype DisplayIndex(QStringView display, std::size_t offset);

} // namespace ByteText
