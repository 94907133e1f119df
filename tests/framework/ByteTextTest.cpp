/*
 * Checks the conversion between raw bytes and the text displayed for them, in both directions,
 * along with the byte counts and offsets worked out from the display text alone. A table pins down
 * the exact display of chosen inputs, while the broader tests ask only that the bytes come back
 * unchanged. Bytes not displayed as text become one mark character each, and a CR LF pair becomes
 * the single break character.
 */
#include "framework/ByteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString Mark(unsigned char byte) { return QString(QChar(ByteText::MarkFor(byte))); }

// Goes byte by byte without decoding, so a rejected sequence is expected as one mark for each of
// its bytes: E2 82 gives two marks, not one.
QString Marks(std::string_view bytes)
{
    QString marks;
    for (char b : bytes)
        marks += Mark(static_cast<unsigned char>(b));
    return marks;
}

const QString Break{QChar(ByteText::BlockBreak)};

struct Case {
    const char *name;
    std::string bytes;
    QString display;
};

const std::vector<Case> &Cases()
{
    // A plain literal is read only up to its first NUL, so the "nul" case passes its length of 3;
    // without it the input would be just "a".
    static const std::vector<Case> cases = {
        {"ascii", "a=b&c", "a=b&c"},
        {"crlf", "a\r\nb", "a" + Break + "b"},
        {"lone cr", "a\rb", "a" + Mark('\r') + "b"},
        {"lone lf", "a\nb", "a" + Mark('\n') + "b"},
        {"cr cr lf", "\r\r\n", Mark('\r') + Break},
        {"lf cr", "\n\r", Marks("\n\r")},
        {"tab", "a\tb", "a\tb"},
        {"nul", std::string("a\0b", 3), "a" + Mark(0) + "b"},
        {"del", "\x7f", Mark(0x7f)},
        {"two-byte", "\xC3\xA9", QString::fromUtf8("\xC3\xA9")},
        {"no-break space stays", "\xC2\xA0", QString(QChar(0xA0))},
        {"four-byte", "\xF0\x9F\x98\x80", QString::fromUcs4(U"\U0001F600", 1)},
        {"replacement character stays", "\xEF\xBF\xBD", QString(QChar(0xFFFD))},
        {"lone lead byte", "\xC3", Mark(0xC3)},
        {"stray continuation", "\x80\xBF", Marks("\x80\xBF")},
        {"truncated three-byte", "\xE2\x82", Marks("\xE2\x82")},
        {"overlong slash", "\xC0\xAF", Marks("\xC0\xAF")},
        {"overlong three-byte", "\xE0\x80\xAF", Marks("\xE0\x80\xAF")},
        {"surrogate", "\xED\xA0\x80", Marks("\xED\xA0\x80")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Marks("\xF4\x90\x80\x80")},
        {"byte FF", "\xFF", Mark(0xFF)},
        {"C1 control U+0085", "\xC2\x85", Marks("\xC2\x85")},
        {"line separator", "\xE2\x80\xA8", Marks("\xE2\x80\xA8")},
        {"paragraph separator", "\xE2\x80\xA9", Marks("\xE2\x80\xA9")},
        {"frame mark U+FDD0", "\xEF\xB7\x90", Marks("\xEF\xB7\x90")},
        {"object replacement", "\xEF\xBF\xBC", Marks("\xEF\xBF\xBC")},
        {"byte order mark", "\xEF\xBB\xBF", Marks("\xEF\xBB\xBF")},
        {"noncharacter U+FFFF", "\xEF\xBF\xBF", Marks("\xEF\xBF\xBF")},
        {"zero-width space", "\xE2\x80\x8B", Marks("\xE2\x80\x8B")},
        {"a mark written as UTF-8", "\xEF\x9C\x80", Marks("\xEF\x9C\x80")},
        {"last mark written as UTF-8", "\xEF\x9F\xBF", Marks("\xEF\x9F\xBF")},
        {"just past the marks", "\xEF\xA0\x80", QString(QChar(0xF800))},
        {"bad byte then character", "\xC3\xC3\xA9", Mark(0xC3) + QString::fromUtf8("\xC3\xA9")},
    };
    return cases;
}

TEST(ByteText, ShowsEachKindOfByteAsDesigned)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ByteText::ToDisplay(c.bytes), c.display);
        EXPECT_EQ(ByteText::FromDisplay(c.display), c.bytes);
        // The byte count differs from the display's length: "a\r\nb" displays as three characters
        // but counts as 4 bytes, since the break stands for two.
        EXPECT_EQ(ByteText::ByteLength(c.display), c.bytes.size());
    }
}

void ExpectRoundTrip(const std::string &bytes)
{
    const QString display = ByteText::ToDisplay(bytes);
    // A failed ASSERT leaves only this helper, so the calling loops go on to their next input.
    ASSERT_EQ(ByteText::FromDisplay(display), bytes) << testing::PrintToString(bytes);
    ASSERT_EQ(ByteText::ByteLength(display), bytes.size());
}

TEST(ByteText, EverySingleByteAndEveryPairComesBack)
{
    for (int a = 0; a < 256; ++a) {
        ExpectRoundTrip(std::string(1, char(a)));
        // Pairs cover what single bytes cannot: CR LF joining into one break, and two-byte
        // characters such as C3 A9.
        for (int b = 0; b < 256; ++b)
            ExpectRoundTrip({char(a), char(b)});
    }
}

TEST(ByteText, EveryShortStringOfTellingBytesComesBack)
{
    // Bytes at the edges of UTF-8's ranges, line ends and controls.
    const std::string alphabet("\x00\x09\x0A\x0D\x20\x41\x7F\x80\x85\x9C\xA0\xA8\xBF\xC0\xC2\xC3\xDF"
                               "\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF",
                               25);
    // Four bytes is the longest UTF-8 sequence, so these 25^4 = 390,625 strings include whole,
    // truncated and adjoining ones.
    std::string bytes(4, '\0');
    for (char a : alphabet)
        for (char b : alphabet)
            for (char c : alphabet)
                for (char d : alphabet) {
                    bytes = {a, b, c, d};
                    ExpectRoundTrip(bytes);
                }
}

TEST(ByteText, LineEndsComeBackAtStartMiddleAndEnd)
{
    // In "\r\r\n" only the second CR belongs to the break; the first must come back as a lone CR.
    for (const std::string end : {"\r", "\n", "\r\n", "\r\r\n", "\n\r\n", "\r\n\r\n"}) {
        ExpectRoundTrip(end);
        ExpectRoundTrip(end + "ab");
        ExpectRoundTrip("a" + end + "b");
        ExpectRoundTrip("ab" + end);
    }
}

TEST(ByteText, DisplayIndexFindsTheCharacterHoldingAByte)
{
    const QString display = ByteText::ToDisplay("a\xC3\xA9\r\nb");
    // Characters: a, é, break, b; bytes: 1, 2, 2, 1.
    const std::vector<std::pair<std::size_t, qsizetype>> offsets = {{0, 0}, {1, 1}, {2, 1}, {3, 2},
                                                                    {4, 2}, {5, 3}, {6, 4}, {99, 4}};
    // An offset inside a character gives that character: 2 falls within é (index 1), 4 on the LF
    // of the break (index 2). Offset 6, the end, and 99, far past it, both give 4, the display's
    // length.
    for (const auto &[offset, index] : offsets)
        EXPECT_EQ(ByteText::DisplayIndex(display, offset), index) << offset;
}

} // namespace
