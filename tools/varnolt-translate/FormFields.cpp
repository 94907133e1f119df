#include "tools/varnolt-translate/FormFields.h"

#include "tools/varnolt-translate/TextDecoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20; // either case
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// '+' a blank and every %XX decoded; the result is never longer.
std::string PercentDecoded(std::string_view text)
{
    std::string bytes(text.size(), '\0');
    char *w = bytes.data();
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen at a time up to the next '%', '+' made a blank on the
        // way; what is stored past the '%' is written over.
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const __m128i plus = _mm_cmpeq_epi8(v, _mm_set1_epi8('+'));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(w),
                             _mm_xor_si128(v, _mm_and_si128(plus, _mm_set1_epi8('+' ^ ' '))));
            const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('%'))));
            const unsigned run = mask != 0 ? unsigned(__builtin_ctz(mask)) : 16u;
            w += run;
            i += run;
            if (mask == 0)
                continue;
        }
#endif
        const unsigned char c = p[i];
        if (c == '%' && i + 2 < n) {
            const int high = HexValue(p[i + 1]);
            const int low = HexValue(p[i + 2]);
            if ((high | low) >= 0) {
                *w++ = char(high * 16 + low);
                i += 3;
                continue;
            }
        }
        *w++ = c == '+' ? ' ' : char(c);
        ++i;
    }
    bytes.resize(std::size_t(w - bytes.data()));
    return bytes;
}

} // namespace

std::vector<FormField> ParseFormFields(std::string_view text, const TextDecoder &decoder)
{
    std::vector<FormField> fields;
    while (!text.empty()) {
        const std::size_t cut = text.find('&');
        const std::string_view sequence = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (sequence.empty())
            continue;
        const std::size_t equals = sequence.find('=');
        const std::string_view name = sequence.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : sequence.substr(equals + 1);
        fields.push_back({decoder.ToUtf8(PercentDecoded(name)), decoder.ToUtf8(PercentDecoded(value))});
    }
    return fields;
}

bool IsFormData(std::string_view text)
{
    return text.find('=') != std::string_view::npos;
}
