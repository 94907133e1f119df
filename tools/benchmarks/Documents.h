#pragma once
// The documents the benchmarks measure: the worst shapes a 30,000-byte
// editor can be given, and random form text as users receive it.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace benchdocs {

inline std::string Repeated(const std::string &piece, std::size_t size)
{
    std::string text;
    while (text.size() + piece.size() <= size)
        text += piece;
    return text;
}

// Dense form text from a fixed seed: field names and values of random
// words, blanks as '+', and escapes of punctuation, line breaks and
// non-ASCII bytes at random, so that no short pattern repeats.
// With `reserve` bytes counted for every '&' and '=', as the translation's
// capacity test counts them.
inline std::string RandomFormText(std::size_t size, std::size_t reserve = 0, std::uint32_t seed = 12)
{
    std::mt19937 random(seed);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    auto word = [&](std::string &out) {
        for (int i = 1 + below(9); i > 0; --i)
            out += char('a' + below(26));
    };
    static const char *const escapes[] = {"%2C", "%21", "%3F",    "%40",       "%2F", "%3A", "%0D%0A", "%27", "%22",
                                          "%28", "%29", "%C3%A9", "%E2%82%AC", "%25", "%2B", "%26",    "%3D"};
    std::string text;
    std::size_t counted = 0;
    while (counted < size) {
        std::string field;
        word(field);
        field += '=';
        for (int words = 1 + below(12); words > 0; --words) {
            word(field);
            const int what = below(10);
            if (what < 6)
                field += '+';
            else if (what < 9)
                field += escapes[below(int(std::size(escapes)))];
            else
                field += char('0' + below(10));
        }
        field += '&';
        const std::size_t cost = field.size()
                                 + reserve
                                       * std::size_t(std::count(field.begin(), field.end(), '&')
                                                     + std::count(field.begin(), field.end(), '='));
        if (counted + cost > size)
            break;
        text += field;
        counted += cost;
    }
    return text;
}

// The most an editor is given: 29,999 bytes and the NUL.
inline constexpr std::size_t Largest = 29999;

using Shapes = std::vector<std::pair<std::string, std::string>>;

// Shapes that are hard on the editor's display.
inline Shapes EditorShapes()
{
    std::string everyByte;
    for (int i = 0; everyByte.size() < Largest; ++i)
        everyByte += char(i & 0xFF);
    return {
        {"nuls", std::string(Largest, '\0')},
        {"nulAndLetter", Repeated(std::string(1, '\0') + "A", Largest)},
        {"everyByte", everyByte},
        {"lines14999", Repeated("\r\n", Largest)},
        // As many lines, each with a mark, so that each is looked at.
        {"markLines", Repeated("\x01\r\n", Largest)},
        {"utf8Run", Repeated("Gr\xC3\xBC\xC3\x9F"
                             "e \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                             "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xE2\x82\xAC ",
                             Largest)},
        // Characters that no installed font may have: each is looked for
        // in every font when its line is laid out.
        {"utf8WithoutFont", Repeated("\xE4\xB8\xAD\xC3\xA9", Largest)},
        {"escapes", Repeated("%2C%7E%252F", Largest)},
        {"randomForm", RandomFormText(Largest)},
    };
}

// Texts that Translate All takes whole, each as large as the capacity
// test lets it be.
inline Shapes TranslationShapes()
{
    return {
        {"escapes", Repeated("%2C%7E%252F", Largest)},
        {"lineFeedEscapes", Repeated("%0A", Largest)},
        {"emptyFields", Repeated("a&", 3333 * 2)},
        {"nuls", std::string(Largest, '\0')},
        {"nulAndEscape", Repeated(std::string(1, '\0') + "%41", Largest)},
        {"randomForm", RandomFormText(Largest, 7)},
    };
}

} // namespace benchdocs
