#include "tools/varnolt-translate/FormFields.h"

#include "tools/varnolt-translate/TextDecoder.h"

#include "translate/ByteBlock.h"

#include <array>
#include <cstdint>

namespace {

// The value of a hexadecimal digit of either case, -1 for any other byte;
// by table, as random text would mispredict the comparisons.
constexpr std::array<signed char, 256> HexDigits = [] {
    std::array<signed char, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[c] = -1;
    for (int c = 0; c < 10; ++c)
        digits['0' + c] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        digits['A' + c] = static_cast<signed char>(10 + c);
        digits['a' + c] = static_cast<signed char>(10 + c);
    }
    return digits;
}();

int HexValue(unsigned char c) { return HexDigits[c]; }

// What a '%' and the two characters after it become.
inline std::size_t TakePercent(const unsigned char *s, char *&w)
{
    const int high = HexValue(s[1]);
    const int low = HexValue(s[2]);
    const bool escape = (high | low) >= 0;
    *w++ = escape ? char(high * 16 + low) : '%';
    return escape ? 3 : 1;
}

// '+' a blank and every %XX decoded into `bytes`; the result is never
// longer.
void PercentDecode(std::string_view text, std::string &bytes)
{
    bytes.resize(text.size() + 32); // room for what CopyRun stores past the end
    char *w = bytes.data();
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixty-four bytes at a time while two more follow each block; the
    // digits an escape takes are never a '%'.
    translate::BlankedBlock blanked;
    while (i + 66 <= n) {
        std::uint64_t percent = translate::BlankBlock<'%'>(p + i, blanked);
        std::size_t pos = 0;
        while (percent != 0) {
            const std::size_t at = std::size_t(__builtin_ctzll(percent));
            translate::CopyRun(w, blanked.bytes + pos, at - pos);
            w += at - pos;
            pos = at + TakePercent(p + i + at, w);
            percent &= percent - 1;
        }
        if (pos < 64) {
            translate::CopyRun(w, blanked.bytes + pos, 64 - pos);
            w += 64 - pos;
            pos = 64;
        }
        i += pos;
    }
#endif
    while (i < n) {
        if (p[i] == '%' && i + 2 < n) {
            i += TakePercent(p + i, w);
            continue;
        }
        *w++ = p[i] == '+' ? ' ' : char(p[i]);
        ++i;
    }
    bytes.resize(std::size_t(w - bytes.data()));
}

} // namespace

std::vector<FormField> ParseFormFields(std::string_view text, const TextDecoder &decoder)
{
    std::vector<FormField> fields;
    ParseFormFields(text, decoder, fields);
    return fields;
}

void ParseFormFields(std::string_view text, const TextDecoder &decoder, std::vector<FormField> &fields)
{
    std::size_t count = 0;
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
        if (fields.size() == count)
            fields.emplace_back();
        FormField &field = fields[count++];
        PercentDecode(name, field.name);
        decoder.MakeUtf8(field.name);
        PercentDecode(value, field.value);
        decoder.MakeUtf8(field.value);
    }
    fields.resize(count);
}

bool IsFormData(std::string_view text) { return text.find('=') != std::string_view::npos; }
