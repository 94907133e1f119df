#include "tools/varnolt-translate/TextDecoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

bool IsUtf8Name(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8";
}

} // namespace

std::string ValidUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        std::size_t needed = 0;
        unsigned char lower = 0x80, upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            if (lead == 0xE0)
                lower = 0xA0;
            if (lead == 0xED)
                upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            if (lead == 0xF0)
                lower = 0x90;
            if (lead == 0xF4)
                upper = 0x8F;
        } else {
            out += Replacement;
            ++i;
            continue;
        }
        // The lead and as many continuation bytes as fit; a byte that does
        // not fit ends the sequence and is read again on its own.
        std::size_t seen = 0;
        while (seen < needed && i + 1 + seen < n) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + 1 + seen]);
            if (c < lower || c > upper)
                break;
            lower = 0x80;
            upper = 0xBF;
            ++seen;
        }
        if (seen == needed)
            out.append(bytes.substr(i, needed + 1));
        else
            out += Replacement;
        i += 1 + seen;
    }
    return out;
}

std::unique_ptr<TextDecoder> TextDecoder::Open(const std::string &name)
{
    auto decoder = std::make_unique<TextDecoder>();
    if (IsUtf8Name(name))
        return decoder;
    decoder->converter_ = iconv_open("UTF-8", name.c_str());
    if (decoder->converter_ == iconv_t(-1))
        return nullptr;
    return decoder;
}

TextDecoder::~TextDecoder()
{
    if (converter_ != iconv_t(-1))
        iconv_close(converter_);
}

std::string TextDecoder::ToUtf8(std::string_view bytes) const
{
    if (converter_ == iconv_t(-1))
        return ValidUtf8(bytes);

    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[4096];
    char *in = const_cast<char *>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        char *put = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(converter_, &in, &left, &put, &room);
        out.append(buffer, std::size_t(put - buffer));
        if (done != std::size_t(-1) || errno == E2BIG)
            continue;
        // EILSEQ or an incomplete sequence at the end: one byte is lost.
        out += Replacement;
        ++in;
        --left;
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    }
    char *put = buffer;
    std::size_t room = sizeof buffer;
    iconv(converter_, nullptr, nullptr, &put, &room);
    out.append(buffer, std::size_t(put - buffer));
    // iconv's UTF-8 is valid, but a stateful charset may have let through
    // what is not; the output promises UTF-8.
    return ValidUtf8(out);
}
