#include "translate/OnePassTranslation.h"

#include "translate/TranslateMailtoText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using translate::OnePassTranslation;
using translate::TranslateInOnePass;

namespace {

// The 33 passes, which every text here fits.
std::string ByPasses(std::string_view text)
{
    translate::TranslationResult result = translate::TranslateMailtoText(text);
    if (!std::holds_alternative<std::string>(result))
        throw std::logic_error("test text over the capacity");
    return std::get<std::string>(result);
}

std::string Hex(unsigned value, const char *format = "%02X")
{
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, format, value & 0xFF);
    return buffer;
}

// Fed in pieces cut at `cuts`, each time giving back what was left over.
std::string Streamed(std::string_view text, const std::vector<std::size_t> &cuts)
{
    OnePassTranslation translation;
    std::string out;
    std::string pending;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        pending.append(text.substr(from, cut - from));
        from = cut;
        pending.erase(0, translation.Translate(pending, OnePassTranslation::End::More, out));
        EXPECT_LE(pending.size(), 4u);
        if (!pending.empty()) {
            EXPECT_EQ(pending.front(), '%');
        }
    }
    pending.append(text.substr(from));
    const std::size_t taken = translation.Translate(pending, OnePassTranslation::End::Final, out);
    EXPECT_EQ(taken, pending.size());
    return out;
}

// Whole, and cut once at every place (the last escape truncated at the end
// of a piece whatever its length).
void ExpectSameAsPasses(const std::string &text)
{
    const std::string expected = ByPasses(text);
    ASSERT_EQ(TranslateInOnePass(text), expected) << "text: " << text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        ASSERT_EQ(Streamed(text, {cut}), expected) << "text: " << text << " cut at " << cut;
}

// Every text of up to six characters over an alphabet that makes every rule
// meet every other: %25 chains, %0A and %0D, escapes of earlier and later
// passes than %25, lowercase, delimiters and '+' beside escapes.
TEST(OnePassTranslation, EveryShortTextOverEscapeCharacters)
{
    const std::string alphabet = "%250ADF&+a";
    std::vector<std::size_t> digits;
    std::string text;
    for (std::size_t length = 0; length <= 6; ++length) {
        digits.assign(length, 0);
        for (;;) {
            text.clear();
            for (std::size_t d : digits)
                text += alphabet[d];
            const std::string expected = ByPasses(text);
            ASSERT_EQ(TranslateInOnePass(text), expected) << "text: " << text;
            if (length >= 3) {
                ASSERT_EQ(Streamed(text, {length - 2}), expected) << "text: " << text;
            }
            std::size_t at = 0;
            while (at < length && ++digits[at] == alphabet.size())
                digits[at++] = 0;
            if (at == length)
                break;
        }
    }
}

// Every escape after every escape, and every escape made by %25, alone and
// in a field, with upper- and lowercase digits.
TEST(OnePassTranslation, EveryEscapePair)
{
    for (unsigned a = 0; a < 256; ++a) {
        for (const char *format : {"%02X", "%02x"}) {
            const std::string first = "%" + Hex(a, format);
            for (const std::string &text : {"%25" + Hex(a, format), "%2525" + Hex(a, format),
                                            "x=%25" + Hex(a, format) + "&y", "%25" + Hex(a, format).substr(0, 1)})
                ExpectSameAsPasses(text);
            for (unsigned b = 0; b < 256; ++b) {
                const std::string text = first + "%" + Hex(b);
                ASSERT_EQ(TranslateInOnePass(text), ByPasses(text)) << text;
                const std::string chained = "%25" + Hex(a, format) + "%25" + Hex(b) + "=";
                ASSERT_EQ(TranslateInOnePass(chained), ByPasses(chained)) << chained;
            }
        }
    }
}

struct EdgeCase {
    const char *name;
    std::string text;
};

void PrintTo(const EdgeCase &c, std::ostream *out) { *out << c.name; }

class OnePassEdges : public testing::TestWithParam<EdgeCase> { };

TEST_P(OnePassEdges, SameAsPassesWholeAndCutAnywhere) { ExpectSameAsPasses(GetParam().text); }

const EdgeCase EdgeCases[] = {
    {"PercentTwiceThenLineBreak", "%25250A"},
    {"PercentThriceThenSlash", "%2525252F"},
    {"PercentThenLineFeed", "a=%250A&b=%250D"},
    {"PercentThenEarlierPass", "%2520%2521%2524%2525"},
    {"PercentThenLaterPass", "%2526%253D%252B%257E%2540"},
    {"PercentThenLowercase", "%250a%252f"},
    {"PercentThenLetterOrDigit", "%2541%2530%2509"},
    {"PercentBeforeDecodedEscape", "%25%2F%25%0A"},
    {"PercentBeforeFieldCut", "%25&0A=%252&F"},
    {"EscapeAcrossFieldCut", "a%2&F=b%0=A"},
    {"PercentAtFieldStart", "&%2F=&%25"},
    {"TruncatedAtEnd", "x=%"},
    {"TruncatedByOneAtEnd", "x=%2"},
    {"TruncatedPercentEscapeAtEnd", "x=%25"},
    {"TruncatedMadeEscapeAtEnd", "x=%252"},
    {"TruncatedNoDelimiter", "%252"},
    {"PlusBesideEscapes", "%2+%25+2F+%2B"},
    {"PercentRuns", "%%%%25%%2F%"},
    {"NulInsideEscape", std::string("%2\0F%25\0", 8)},
    {"DelimitersOnly", "&&=="},
    {"Empty", ""},
    {"HighBytes", "\xC3\xA9=%C3%A9%25C3"},
};

INSTANTIATE_TEST_SUITE_P(OnePassTranslation, OnePassEdges, testing::ValuesIn(EdgeCases),
                         [](const testing::TestParamInfo<EdgeCase> &info) { return info.param.name; });

// Random dense form text, whole and in random pieces.
TEST(OnePassTranslation, RandomTextsInRandomPieces)
{
    const std::vector<std::string> pieces = {"%",   "%25", "%0A", "%0D", "%2F", "%20", "%3D",  "%26",
                                             "%2B", "%7E", "%41", "%2f", "%C3", "25",  "0A",   "2",
                                             "F",   "A",   "&",   "=",   "+",   "x",   "\r\n", std::string(1, '\0'),
                                             "\xFF"};
    std::mt19937 random(20240613);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, round < 2900 ? 60 : 3000)(random);
        while (text.size() < length)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        const std::string expected = ByPasses(text);
        ASSERT_EQ(TranslateInOnePass(text), expected) << "text: " << text;

        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; at < text.size();) {
            // Long texts in long pieces too, for the loop over whole blocks.
            at += std::uniform_int_distribution<std::size_t>(0, round < 2900 ? 7 : 300)(random);
            cuts.push_back(std::min(at, text.size()));
        }
        ASSERT_EQ(Streamed(text, cuts), expected) << "text: " << text;
    }
}

// Each special sequence at every offset of the sixty-four-byte blocks (a
// block with a %25 before a digit or capital is read another way) and
// across their ends, between plain runs longer than a sixteen-byte copy, and
// after a delimiter or a field: whole and cut at every place.
TEST(OnePassTranslation, SpecialsAtEveryBlockOffset)
{
    const std::string sequences[] = {"%25250A", "%252F", "%2520", "%250", "%0D",   "%2F",  "%41",    "%2",   "%",
                                     "&&",      "=",     "+",     "%25&", "%25a0", "%25G", "%25%0A", "&%2B="};
    for (const std::string &sequence : sequences) {
        for (std::size_t offset = 0; offset < 72; ++offset) {
            for (const char *before : {"", "&", "x="}) {
                std::string text(offset, 'r');
                text.replace(0, std::min(offset, std::strlen(before)), before);
                text += sequence + std::string(150 - offset, 's') + "&" + sequence;
                SCOPED_TRACE(text);
                ExpectSameAsPasses(text);
            }
        }
    }
}

// Pieces of one byte each: every escape is cut at every place.
TEST(OnePassTranslation, OneByteAtATime)
{
    const std::string text = "a=%25250A%252F%2%25%0D%0A+b&%2525%25%2&=%";
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at <= text.size(); ++at)
        cuts.push_back(at);
    EXPECT_EQ(Streamed(text, cuts), ByPasses(text));
}

} // namespace

namespace {

// Cut at the boundaries found from `nominal` cuts, each piece translated on
// its own from the state its first byte gives, as threads do.
std::string TranslatedApart(std::string_view text, const std::vector<std::size_t> &nominal)
{
    std::string out;
    std::size_t from = 0;
    bool delimiterSeen = false;
    for (std::size_t at : nominal) {
        const std::size_t boundary = OnePassTranslation::BoundaryFrom(text, std::max(at, from));
        EXPECT_LE(boundary, std::max(at, from) + 4) << "cut at " << at;
        OnePassTranslation translation(OnePassTranslation::StateBefore(text, from));
        EXPECT_EQ(translation.Translate(text.substr(from, boundary - from), OnePassTranslation::End::Boundary, out),
                  boundary - from);
        delimiterSeen = delimiterSeen || translation.Current().delimiterSeen;
        from = boundary;
    }
    OnePassTranslation last({OnePassTranslation::StateBefore(text, from).fieldOpen, delimiterSeen});
    last.Translate(text.substr(from), OnePassTranslation::End::Final, out);
    return out;
}

} // namespace

// Every text over the characters of escapes, cut at the boundary found from
// every place, and random dense text cut into many pieces.
TEST(OnePassTranslation, PiecesCutAtBoundariesTranslateApart)
{
    const std::string alphabet = "%250DA&";
    std::vector<std::string> texts = {""};
    for (std::size_t i = 0; texts[i].size() < 6; ++i)
        for (char c : alphabet)
            texts.push_back(texts[i] + c);
    for (const std::string &text : texts) {
        const std::string expected = ByPasses(text);
        for (std::size_t at = 0; at <= text.size(); ++at)
            ASSERT_EQ(TranslatedApart(text, {at}), expected) << "text: " << text << " cut at " << at;
    }

    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"%25", "%0A", "%0d", "%2F", "%20", "%", "25",
                                             "0A",  "F",   "&",   "=",   "+",   "x"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        while (text.size() < 2000)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        std::vector<std::size_t> cuts;
        const std::size_t step = 1 + std::size_t(round % 9);
        for (std::size_t at = step; at < text.size(); at += step)
            cuts.push_back(at);
        ASSERT_EQ(TranslatedApart(text, cuts), ByPasses(text)) << "text: " << text << " every " << step;
    }
}
