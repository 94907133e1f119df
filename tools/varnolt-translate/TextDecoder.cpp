#include "tools/varnolt-translate/TextDecoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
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

// The WHATWG step, one sequence at a time, from `i` (which starts one) to
// `end` or just past it; the start of an invalid sequence, or where it
// stopped.
struct Stepped {
    bool invalid;
    std::size_t at;
};
Stepped StepTo(const unsigned char *p, std::size_t n, std::size_t i, std::size_t end)
{
    while (i < end) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const Sequence sequence = SequenceAt(p, n, i);
        if (!sequence.valid)
            return {true, i};
        i += sequence.length;
    }
    return {false, i};
}

// Where the first invalid sequence starts; the size when there is none.
std::size_t FirstInvalid(const unsigned char *p, std::size_t n)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixty-four bytes with one test while they are ASCII and two-byte
    // sequences only, all whole: text with accented letters here and there
    // would mispredict a branch for each. A sequence may cross from one
    // block into the next; the blocks depend on each other only through
    // that.
    std::uint64_t carry = 0; // the block before ended in a lead byte
    while (i + 64 <= n) {
        std::uint64_t high = 0, lead = 0, continuation = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 16 * k));
            // As signed bytes: 0x80-0xBF are -128 to -65, 0xC2-0xDF -62 to -33.
            high |= std::uint64_t(unsigned(_mm_movemask_epi8(v))) << (16 * k);
            lead |= std::uint64_t(unsigned(_mm_movemask_epi8(
                        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmpgt_epi8(_mm_set1_epi8(-32), v)))))
                    << (16 * k);
            continuation |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-64), v))))
                            << (16 * k);
        }
        if ((high & ~(lead | continuation)) == 0 && continuation == (lead << 1 | carry)) {
            carry = lead >> 63;
            i += 64;
            continue;
        }
        // Anything else one sequence at a time, from the start of the one
        // the block starts in.
        const Stepped stepped = StepTo(p, n, i - carry, i + 64);
        if (stepped.invalid)
            return stepped.at;
        i = stepped.at;
        carry = 0;
    }
    i -= carry;
#endif
    const Stepped stepped = StepTo(p, n, i, n);
    return stepped.invalid ? stepped.at : n;
}

} // namespace

void MakeValidUtf8(std::string &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = FirstInvalid(p, n);
    if (i == n)
        return;
    std::string out;
    out.reserve(n + 16);
    out.append(bytes, 0, i);
    // Each invalid sequence one U+FFFD, the valid run after it copied whole.
    while (i < n) {
        out += Replacement;
        i += SequenceAt(p, n, i).length;
        const std::size_t valid = FirstInvalid(p + i, n - i);
        out.append(bytes, i, valid);
        i += valid;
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
