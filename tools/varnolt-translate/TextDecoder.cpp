#include "tools/varnolt-translate/TextDecoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

bool IsUtf8Name(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8";
}

} // namespace

namespace {

struct Sequence {
    bool valid;
    std::size_t length; // of the sequence, or of the bytes one U+FFFD stands for
};

// The WHATWG decoder's step at a byte from 0x80 up: the lead and as many
// continuation bytes as fit; a byte that does not fit ends the sequence and
// is read again on its own.
Sequence SequenceAt(const unsigned char *p, std::size_t n, std::size_t i)
{
    const unsigned char lead = p[i];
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
    }
    std::size_t seen = 0;
    while (seen < needed && i + 1 + seen < n) {
        const unsigned char c = p[i + 1 + seen];
        if (c < lower || c > upper)
            break;
        lower = 0x80;
        upper = 0xBF;
        ++seen;
    }
    return {needed != 0 && seen == needed, 1 + seen};
}

#if defined(__SSE2__)
// How far the sixteen bytes at `p` (and the one after them) are ASCII and
// two-byte sequences only, all whole: 16, or 17 when the last sequence ends
// on the byte after them; 0 when they hold anything else. One test for the
// whole block, as text with accented letters here and there would
// mispredict a branch for each.
inline std::size_t AsciiOrTwoByteRun(const unsigned char *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    // As signed bytes: 0x80-0xBF are -128 to -65, 0xC2-0xDF -62 to -33.
    const unsigned high = unsigned(_mm_movemask_epi8(v));
    const unsigned lead = unsigned(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmpgt_epi8(_mm_set1_epi8(-32), v))));
    const unsigned continuation =
        unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-64), v))) | unsigned((p[16] & 0xC0) == 0x80) << 16;
    // Every continuation follows a lead: a block never starts inside a
    // sequence, so one at its first byte has none.
    const bool whole = (high & ~(lead | continuation)) == 0 && lead << 1 == continuation;
    return whole ? 16 + (lead >> 15) : 0;
}
#endif

// Where the first invalid sequence starts; the size when there is none.
std::size_t FirstInvalid(const unsigned char *p, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 17 <= n) {
            const std::size_t run = AsciiOrTwoByteRun(p + i);
            i += run;
            if (run != 0)
                continue;
        }
#endif
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const Sequence sequence = SequenceAt(p, n, i);
        if (!sequence.valid)
            return i;
        i += sequence.length;
    }
    return n;
}

} // namespace

void MakeValidUtf8(std::string &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = FirstInvalid(p, n);
    if (i == n)
        return;
    std::string out = bytes.substr(0, i);
    while (i < n) {
        if (p[i] < 0x80) {
            out += char(p[i++]);
            continue;
        }
        const Sequence sequence = SequenceAt(p, n, i);
        if (sequence.valid)
            out.append(bytes, i, sequence.length);
        else
            out += Replacement;
        i += sequence.length;
    }
    bytes.swap(out);
}

std::string ValidUtf8(std::string bytes)
{
    MakeValidUtf8(bytes);
    return bytes;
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

std::string TextDecoder::ToUtf8(std::string bytes) const
{
    MakeUtf8(bytes);
    return bytes;
}

void TextDecoder::MakeUtf8(std::string &bytes) const
{
    if (converter_ == iconv_t(-1)) {
        MakeValidUtf8(bytes);
        return;
    }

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
    MakeValidUtf8(out);
    bytes.swap(out);
}
