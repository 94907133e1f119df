#include "tools/varnolt-translate/FormFields.h"

#include "tools/varnolt-translate/TextDecoder.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
            continue;
        }
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += c;
    }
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
