/*
 * Pins down how form text becomes readable text: delimiters turn into blank lines, '+' into a
 * blank, uppercase escapes of punctuation into their characters and those of line breaks into CR
 * LF. A table pairs whole inputs with outputs, while two loops build escapes from byte values and
 * work out the result from the character class. All of them go through Translate, which folds a
 * refusal for size into nullopt, so that a refusal and an empty result compare as different.
 */
#include "translate/TranslateMailtoText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

using namespace std::string_literals;
using translate::CapacityExceeded;
using translate::TranslateMailtoText;

namespace {

// Ends each field once the text holds a delimiter; a run of delimiters gives just one, and a text
// without delimiters gets none.
const std::string Crlf2 = "\r\n\r\n";

// nullopt stands for CapacityExceeded.
std::optional<std::string> Translate(std::string_view text)
{
    translate::TranslationResult result = TranslateMailtoText(text);
    if (std::holds_alternative<CapacityExceeded>(result))
        return std::nullopt;
    return std::get<std::string>(result);
}

std::string Escape(unsigned value, const char *format = "%%%02X")
{
    // Room for '%', two hex digits and the NUL, so values up to 0xFF come out whole.
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Every byte value that no rule names, in ascending order.
std::string UnnamedBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        // '+' turns into a blank, '&' and '=' cut fields, and '%' may begin an escape; the other
        // bytes, NUL, CR and LF among them, must come through as they are.
        if (c != '+' && c != '&' && c != '=' && c != '%')
            bytes += c;
    }
    return bytes;
}

struct TranslationCase {
    const char *name;
    std::string input;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name when a test
// fails.
void PrintTo(const TranslationCase &c, std::ostream *out) { *out << c.name; }

class TranslateMailtoTextTable : public testing::TestWithParam<TranslationCase> { };

TEST_P(TranslateMailtoTextTable, Translates) { EXPECT_EQ(Translate(GetParam().input), GetParam().expected); }

// Each delimiter counts as eight bytes against a limit of 29,999, its own and seven in reserve:
// 29,991 + 8 fits, 29,992 + 8 does not. Runs count in full though they make one cut, so 3,000 * 8
// + 5,999 just fits.
const TranslationCase TranslationCases[] = {
    {"WorkedExample", "name=John+Smith&comment=Hello%2C+world%21%0D%0AThanks",
     "name" + Crlf2 + "John Smith" + Crlf2 + "comment" + Crlf2 + "Hello, world!\r\n\r\nThanks" + Crlf2},
    {"LettersStayCrLfDecoded", "a=1&b=%41%0D%0A", "a" + Crlf2 + "1" + Crlf2 + "b" + Crlf2 + "%41" + Crlf2 + Crlf2},
    {"NoDelimiterNoLineBreaks", "100%25+sure", "100% sure"},
    {"DelimiterRunsMakeOneCut", "==a&&b=", "a" + Crlf2 + "b" + Crlf2},
    {"EscapedPlusStaysPlus", "A+B%2BC=1", "A B+C" + Crlf2 + "1" + Crlf2},
    {"PercentMadeForLaterPassOnly", "%252F&%2520", "/" + Crlf2 + "%20" + Crlf2},
    {"PercentMadeLineBreak", "%250A=", Crlf2 + "\r\n"},
    {"PercentMadeCarriageReturn", "%250D", "\r\n"},
    {"PercentOfPercentStays", "%2525", "%25"},
    {"Empty", "", ""},
    {"DelimitersOnly", "&&=", ""},
    {"PlusBeforeSplit", "+=+", " " + Crlf2 + " " + Crlf2},
    {"CapacityWithReserveFits", std::string(29991, 'x') + "=", std::string(29991, 'x') + Crlf2},
    {"CapacityWithReserveExceeded", std::string(29992, 'x') + "=", std::nullopt},
    {"CapacityNoDelimiterFits", std::string(29999, 'x'), std::string(29999, 'x')},
    {"CapacityNoDelimiterExceeded", std::string(30000, 'x'), std::nullopt},
    {"CapacityCountsEveryDelimiter", std::string(3000, '&') + std::string(5999, 'x'), std::string(5999, 'x') + Crlf2},
    {"CapacityCountsEveryDelimiterExceeded", std::string(3000, '&') + std::string(6000, 'x'), std::nullopt},
    {"TrailingPercent", "abc%", "abc%"},
    {"PercentWithOneCharacter", "abc%2", "abc%2"},
    {"PercentBeforeEscape", "%2%2F", "%2/"},
    {"EscapeAtVeryEnd", "x%2C", "x,"},
    {"LineBreakAtVeryEnd", "ab%0A", "ab\r\n"},
    {"LastCharacterMovesUp", "x%2Cy", "x,y"},
    {"LowercaseHexStays", "a%2fb=%2F", "a%2fb" + Crlf2 + "/" + Crlf2},
    {"LowercaseLineBreaksStay", "a%0d%0ab", "a%0d%0ab"},
    {"LineBreakWithoutDelimiters", "one%0Atwo", "one\r\ntwo"},
    {"EscapedDelimitersDoNotSplit", "a%26b%3Dc", "a&b=c"},
    {"CrLfStayInsideField", "a\r\nb=c", "a\r\nb" + Crlf2 + "c" + Crlf2},
    {"NulBytesPassThrough", "a\0b=%00\0%21\0"s, "a\0b"s + Crlf2 + "%00\0!\0"s + Crlf2},
    {"NulAfterPercentStays",
     "%\0"s
     "21"s,
     "%\0"s
     "21"s},
    {"HighBytesPassThrough", "\xC3\xA9=%C3%A9\xFF", "\xC3\xA9" + Crlf2 + "%C3%A9\xFF" + Crlf2},
    {"UnnamedBytesUnchanged", UnnamedBytes(), UnnamedBytes()},
    {"UnnamedBytesUnchangedWithPercent", UnnamedBytes() + "%", UnnamedBytes() + "%"},
};

INSTANTIATE_TEST_SUITE_P(TranslateMailtoText, TranslateMailtoTextTable, testing::ValuesIn(TranslationCases),
                         [](const testing::TestParamInfo<TranslationCase> &info) { return info.param.name; });

// The bound keeps bytes above ASCII from being judged by the locale.
bool IsDecodedEscape(unsigned value) { return value < 0x80 && std::isprint(int(value)) && !std::isalnum(int(value)); }

// Which escapes are decoded follows from the character class, independently
// of how the pass order is written down.
TEST(TranslateMailtoText, DecodesExactlyPunctuationAndLineBreaks)
{
    for (unsigned value = 0; value < 256; ++value) {
        const std::string escape = Escape(value);
        std::string expected = escape;
        if (value == 0x0A || value == 0x0D)
            expected = "\r\n";
        else if (IsDecodedEscape(value))
            expected = std::string(1, char(value));
        EXPECT_EQ(Translate("<" + escape + ">"), "<" + expected + ">") << escape;

        // An escape without hex letters, such as %21, reads the same in both forms and is checked
        // above; %2c differs from %2C and must stay undecoded.
        const std::string lower = Escape(value, "%%%02x");
        if (lower != escape) {
            EXPECT_EQ(Translate(lower), lower) << lower;
        }
    }
}

// %25 makes a new escape that only a later pass can decode.
TEST(TranslateMailtoText, PercentMadeByPercentEscapeFollowsPassOrder)
{
    for (unsigned value = 0x20; value < 0x7F; ++value) {
        if (!IsDecodedEscape(value))
            continue;
        const std::string input = "%25" + Escape(value).substr(1);
        // %252F becomes %2F and then '/', as the pass for 0x2F comes after the one for '%'. %2521
        // stops at %21, whose pass has already run.
        const std::string expected = value > 0x25 ? std::string(1, char(value)) : Escape(value);
        EXPECT_EQ(Translate(input), expected) << input;
    }
}

} // namespace
