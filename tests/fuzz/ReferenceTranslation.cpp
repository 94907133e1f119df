/*
 * Translates encoded text in stages whose order decides the result. Plus signs become spaces
 * first, so a plus decoded from %2B stays a plus. The capacity test follows, then the split into
 * fields, each ended by a blank line, and last the decoding, so %26 never splits a field.
 */
#include "tests/fuzz/ReferenceTranslation.h"

#include <cstddef>

namespace reference {
namespace {

constexpr std::size_t capacity = 30000;
constexpr std::size_t reservePerDelimiter = 7;

bool isDelimiter(char c) { return c == '&' || c == '='; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // lowercase digits are not recognised
}

// Printable ASCII that is neither letter nor digit, ascending.
std::string passOrder()
{
    // The order shows in the output. "%2526" becomes "%26" in the pass for '%' and "&" in the
    // next, but "%2521" stops at "%21", as the pass for '!' is already over.
    std::string order;
    for (int c = 0x20; c <= 0x7E; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            order += char(c);
    }
    return order;
}

void decodePass(std::string &text, unsigned char escaped)
{
    const char high = "0123456789ABCDEF"[escaped >> 4];
    const char low = "0123456789ABCDEF"[escaped & 15];
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        const bool twoFollow = i + 2 < text.size();
        // Done in every pass. Either code alone gives a full CR LF, so "%0D%0A" gives two.
        if (twoFollow && text[i + 1] == '0' && (text[i + 2] == 'A' || text[i + 2] == 'D')) {
            text.replace(i, 3, "\r\n");
            i += 2;
        } else if (twoFollow && text[i + 1] == high && text[i + 2] == low) {
            text.replace(i, 3, 1, char(hexValue(high) * 16 + hexValue(low)));
            // Steps past the new character, so a decoded '%' is not read again in this pass.
            i += 1;
        } else {
            i += 1;
        }
    }
}

} // namespace

std::optional<std::string> Translate(std::string_view input)
{
    std::string text(input);
    std::size_t delimiters = 0;
    bool percent = false;
    for (char &c : text) {
        if (c == '+')
            c = ' ';
        if (isDelimiter(c))
            ++delimiters;
        if (c == '%')
            percent = true;
    }
    // Without delimiters 29999 characters still pass; with two, 29985.
    if (text.size() + 1 + reservePerDelimiter * delimiters > capacity)
        return std::nullopt;

    if (delimiters > 0) {
        std::string split;
        std::string field;
        for (char c : text) {
            if (!isDelimiter(c)) {
                // Empty fields vanish: "a&&b=" gives just a and b.
                field += c;
            } else if (!field.empty()) {
                split += field + "\r\n\r\n";
                field.clear();
            }
        }
        if (!field.empty())
            split += field + "\r\n\r\n";
        text = split;
    }

    if (percent)
        for (char escaped : passOrder())
            decodePass(text, static_cast<unsigned char>(escaped));
    return text;
}

} // namespace reference
