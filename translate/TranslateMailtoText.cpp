#include "translate/TranslateMailtoText.h"

#include "translate/EditorCapacity.h"
#include "translate/EscapeDecodeOrder.h"

#include <cstddef>

namespace translate {

namespace {

constexpr std::string_view FieldEnd = "\r\n\r\n";

bool IsDelimiter(char c) { return c == '&' || c == '='; }

char Blanked(char c) { return c == '+' ? ' ' : c; }

char UpperHexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

// Cuts at every run of delimiters; leading and trailing runs make no cut,
// so no empty field comes out.
std::string SplitFields(std::string_view text, std::size_t reserve)
{
    std::string out;
    out.reserve(reserve);
    std::size_t fieldLength = 0;
    for (char c : text) {
        if (IsDelimiter(c)) {
            if (fieldLength != 0)
                out += FieldEnd;
            fieldLength = 0;
        } else {
            out += Blanked(c);
            ++fieldLength;
        }
    }
    if (fieldLength != 0)
        out += FieldEnd;
    return out;
}

// One pass, compacting in place: reading runs ahead of writing, so a
// character made by this pass is never looked at again by it. %0A and %0D
// are tested before the pass's own escape in every pass.
void DecodePass(std::string &text, unsigned char escape)
{
    const char high = UpperHexDigit(escape >> 4);
    const char low = UpperHexDigit(escape);
    const std::size_t end = text.size();
    std::size_t read = 0;
    std::size_t write = 0;
    while (read < end) {
        if (text[read] == '%' && read + 2 < end) {
            const char first = text[read + 1];
            const char second = text[read + 2];
            if (first == '0' && (second == 'A' || second == 'D')) {
                text[write++] = '\r';
                text[write++] = '\n';
                read += 3;
                continue;
            }
            if (first == high && second == low) {
                text[write++] = char(escape);
                read += 3;
                continue;
            }
        }
        text[write++] = text[read++];
    }
    text.resize(write);
}

} // namespace

TranslationResult TranslateMailtoText(std::string_view text)
{
    std::size_t delimiters = 0;
    bool hasPercent = false;
    for (char c : text) {
        if (IsDelimiter(c))
            ++delimiters;
        else if (c == '%')
            hasPercent = true;
    }

    // Also the size of the working buffer: a text that passes always fits.
    const std::size_t needed = TranslationSize(text.size(), delimiters);
    if (needed > EditorCapacity)
        return CapacityExceeded{};

    std::string result;
    if (delimiters == 0) {
        result.reserve(needed);
        for (char c : text)
            result += Blanked(c);
    } else {
        result = SplitFields(text, needed);
    }

    if (hasPercent) {
        for (unsigned char escape : EscapeDecodeOrder)
            DecodePass(result, escape);
    }
    return result;
}

} // namespace translate
