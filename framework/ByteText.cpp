#include "framework/ByteText.h"

namespace ByteText {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its
// code point, or 0 when it is not one (overlong forms, surrogates, beyond
// U+10FFFF, truncated or stray continuation bytes).
std::size_t DecodeUtf8(std::string_view s, char32_t &ch)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        ch = char32_t(lead & 0x1F) << 6 | (byte(1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        ch = char32_t(lead & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        return (ch >= 0x800 && (ch < 0xD800 || ch > 0xDFFF)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        ch = char32_t(lead & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 | char32_t(byte(2) & 0x3F) << 6
             | (byte(3) & 0x3F);
        return (ch >= 0x10000 && ch <= 0x10FFFF) ? 4 : 0;
    }
    return 0;
}

void AppendUtf8(std::string &out, char32_t ch)
{
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | ch >> 6);
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | ch >> 12);
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | ch >> 18);
        out += char(0x80 | (ch >> 12 & 0x3F));
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

std::size_t Utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

// Walks the display text one code point at a time; a lone surrogate, which
// no display text of ours holds, is taken as the code point it names.
// Stops early when `visit(ch, index)` returns false.
template <class Visit> void ForEachCodePoint(QStringView display, Visit visit)
{
    for (qsizetype i = 0; i < display.size(); ++i) {
        const qsizetype index = i;
        char32_t ch = display[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < display.size() && display[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(char16_t(ch), display[++i].unicode());
        if (!visit(ch, index))
            return;
    }
}

std::size_t BytesOf(char32_t ch) { return ch == BlockBreak ? 2 : MarkedByte(ch) ? 1 : Utf8Length(ch); }

} // namespace

char16_t MarkFor(unsigned char byte) { return char16_t(MarkBase + byte); }

std::optional<unsigned char> MarkedByte(char32_t ch)
{
    if (ch >= MarkBase && ch <= MarkBase + 0xFF)
        return static_cast<unsigned char>(ch - MarkBase);
    return std::nullopt;
}

bool ShowsAsItself(char32_t ch)
{
    if (ch == '\t')
        return true;
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
        return false; // control characters, DEL and C1
    if ((ch & 0xFFFE) == 0xFFFE || (ch >= 0xFDD0 && ch <= 0xFDEF))
        return false; // noncharacters; Qt uses U+FDD0/U+FDD1 as frame breaks
    if (MarkedByte(ch))
        return false;
    switch (ch) {
    case 0x00AD: // soft hyphen
    case 0x061C: // Arabic letter mark
    case 0x180E: // Mongolian vowel separator
    case 0xFEFF: // byte order mark, zero-width no-break space
        return false;
    default:
        break;
    }
    if (ch >= 0x200B && ch <= 0x200F) // zero-width characters, direction marks
        return false;
    if (ch >= 0x2028 && ch <= 0x202E) // line and paragraph separators, embeddings
        return false;
    if (ch >= 0x2060 && ch <= 0x206F) // invisible operators, isolates
        return false;
    if (ch >= 0xFFF9 && ch <= 0xFFFC) // annotation anchors, object replacement
        return false;
    return true;
}

QString ToDisplay(std::string_view bytes)
{
    // No byte gives more than one UTF-16 unit (four bytes give a surrogate
    // pair), so the text is written straight into room made at the start:
    // appending unit by unit costs several times as much on long texts.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *const start = reinterpret_cast<char16_t *>(out.data());
    char16_t *next = start;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            *next++ = BlockBreak;
            i += 2;
            continue;
        }
        char32_t ch = b;
        const std::size_t length = b < 0x80 ? 1 : DecodeUtf8(bytes.substr(i), ch);
        if (length != 0 && ShowsAsItself(ch)) {
            if (QChar::requiresSurrogates(ch)) {
                *next++ = QChar::highSurrogate(ch);
                *next++ = QChar::lowSurrogate(ch);
            } else {
                *next++ = char16_t(ch);
            }
            i += length;
        } else {
            // The bytes of an unshowable character are each their own mark;
            // a byte that starts nothing well-formed is one mark alone.
            for (std::size_t end = i + (length ? length : 1); i < end; ++i)
                *next++ = MarkFor(static_cast<unsigned char>(bytes[i]));
        }
    }
    out.truncate(next - start);
    return out;
}

std::string FromDisplay(QStringView display)
{
    std::string out;
    out.reserve(std::size_t(display.size()));
    ForEachCodePoint(display, [&](char32_t ch, qsizetype) {
        if (ch == BlockBreak)
            out += "\r\n";
        else if (const auto byte = MarkedByte(ch))
            out += char(*byte);
        else
            AppendUtf8(out, ch);
        return true;
    });
    return out;
}

std::size_t ByteLength(QStringView display)
{
    std::size_t length = 0;
    ForEachCodePoint(display, [&](char32_t ch, qsizetype) {
        length += BytesOf(ch);
        return true;
    });
    return length;
}

qsizetype DisplayIndex(QStringView display, std::size_t offset)
{
    qsizetype found = display.size();
    std::size_t start = 0;
    ForEachCodePoint(display, [&](char32_t ch, qsizetype index) {
        start += BytesOf(ch);
        if (start <= offset)
            return true;
        found = index;
        return false;
    });
    return found;
}

} // namespace ByteText
