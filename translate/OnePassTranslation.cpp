#include "translate/OnePassTranslation.h"

#include "translate/EscapeDecodeOrder.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace translate {

namespace {

enum Kind : unsigned char { Plain, Plus, Delimiter, Percent };

struct Tables {
    std::array<unsigned char, 256> kind{};
    std::array<signed char, 256> hex{};     // value of '0'-'9', 'A'-'F'; -1 otherwise
    std::array<unsigned char, 256> pass{};  // 1-based pass of a decoded escape; 0 if none
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int c = 0; c < 256; ++c) {
        t.kind[c] = Plain;
        t.hex[c] = -1;
    }
    t.kind['+'] = Plus;
    t.kind['&'] = Delimiter;
    t.kind['='] = Delimiter;
    t.kind['%'] = Percent;
    for (int c = '0'; c <= '9'; ++c)
        t.hex[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        t.hex[c] = static_cast<signed char>(c - 'A' + 10);
    for (std::size_t i = 0; i < EscapeDecodeOrder.size(); ++i)
        t.pass[EscapeDecodeOrder[i]] = static_cast<unsigned char>(i + 1);
    return t;
}

constexpr Tables T = MakeTables();
constexpr unsigned PercentPass = T.pass[0x25];

// The value of two uppercase hexadecimal digits, or -1.
inline int Escaped(unsigned char high, unsigned char low)
{
    const int h = T.hex[high];
    const int l = T.hex[low];
    return (h | l) < 0 ? -1 : h * 16 + l;
}

inline bool IsLineBreak(int value)
{
    return value == 0x0A || value == 0x0D;
}

} // namespace

OnePassTranslation::Progress OnePassTranslation::Translate(std::string_view text, End end, char *out)
{
    char *w = out;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    const bool final = end == End::Final;
    bool fieldOpen = fieldOpen_;
    bool delimiterSeen = delimiterSeen_;

    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen bytes at a time up to the next '&', '=' or '%', with '+'
        // made a blank on the way; the bytes stored past that are written
        // over later (MaxOutput leaves room for them).
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const __m128i plus = _mm_cmpeq_epi8(v, _mm_set1_epi8('+'));
            const __m128i blanked = _mm_xor_si128(v, _mm_and_si128(plus, _mm_set1_epi8('+' ^ ' ')));
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('='))),
                _mm_cmpeq_epi8(v, _mm_set1_epi8('%')));
            const unsigned mask = unsigned(_mm_movemask_epi8(special));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(w), blanked);
            const unsigned run = mask != 0 ? unsigned(__builtin_ctz(mask)) : 16u;
            if (run != 0) {
                w += run;
                i += run;
                fieldOpen = true;
            }
            if (mask == 0)
                continue;
        }
#endif
        const unsigned char c = p[i];
        switch (T.kind[c]) {
        case Plain:
            *w++ = char(c);
            fieldOpen = true;
            ++i;
            continue;
        case Plus:
            *w++ = ' ';
            fieldOpen = true;
            ++i;
            continue;
        case Delimiter:
            if (fieldOpen)
                w = static_cast<char *>(std::memcpy(w, "\r\n\r\n", 4)) + 4;
            fieldOpen = false;
            delimiterSeen = true;
            ++i;
            continue;
        default:
            break;
        }

        // A '%': decide with up to four characters after it.
        fieldOpen = true;
        if (i + 2 >= n && !final)
            break;
        const int value = i + 2 < n ? Escaped(p[i + 1], p[i + 2]) : -1;
        if (IsLineBreak(value)) {
            *w++ = '\r';
            *w++ = '\n';
            i += 3;
        } else if (value == 0x25) {
            if (i + 4 >= n && !final)
                break;
            // The '%' it makes: decoded by a later pass or never.
            const int made = i + 4 < n ? Escaped(p[i + 3], p[i + 4]) : -1;
            if (IsLineBreak(made)) {
                *w++ = '\r';
                *w++ = '\n';
                i += 5;
            } else if (made >= 0 && T.pass[made] > PercentPass) {
                *w++ = char(made);
                i += 5;
            } else {
                *w++ = '%';
                i += 3;
            }
        } else if (value >= 0 && T.pass[value] != 0) {
            *w++ = char(value);
            i += 3;
        } else {
            *w++ = '%';
            ++i;
        }
    }

    if (final && i == n && delimiterSeen && fieldOpen) {
        w = static_cast<char *>(std::memcpy(w, "\r\n\r\n", 4)) + 4;
        fieldOpen = false;
    }
    fieldOpen_ = fieldOpen;
    delimiterSeen_ = delimiterSeen;
    return {i, std::size_t(w - out)};
}

std::size_t OnePassTranslation::Translate(std::string_view text, End end, std::string &out)
{
    const std::size_t start = out.size();
    out.resize(start + MaxOutput(text.size()));
    const Progress progress = Translate(text, end, out.data() + start);
    out.resize(start + progress.written);
    return progress.taken;
}

std::string TranslateInOnePass(std::string_view text)
{
    std::string out;
    OnePassTranslation().Translate(text, OnePassTranslation::End::Final, out);
    return out;
}

} // namespace translate
