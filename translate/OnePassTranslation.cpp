#include "translate/OnePassTranslation.h"

#include "translate/ByteBlock.h"
#include "translate/EscapeDecodeOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace translate {

namespace {

enum Kind : unsigned char {
    Plain,
    Plus,
    Delimiter,
    Percent
};

struct Tables {
    std::array<unsigned char, 256> kind{};
    std::array<signed char, 256> hex{};    // value of '0'-'9', 'A'-'F'; -1 otherwise
    std::array<unsigned char, 256> pass{}; // 1-based pass of a decoded escape; 0 if none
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

inline bool IsLineBreak(int value) { return value == 0x0A || value == 0x0D; }

// What the '%' at p[i] of n bytes becomes, the bytes after n taken as absent.
struct Escape {
    char out[2];
    unsigned char written;
    unsigned char taken;
};

inline Escape DecodeEscape(const unsigned char *p, std::size_t i, std::size_t n)
{
    const int value = i + 2 < n ? Escaped(p[i + 1], p[i + 2]) : -1;
    if (IsLineBreak(value))
        return {{'\r', '\n'}, 2, 3};
    if (value == 0x25) {
        // The '%' it makes: decoded by a later pass or never.
        const int made = i + 4 < n ? Escaped(p[i + 3], p[i + 4]) : -1;
        if (IsLineBreak(made))
            return {{'\r', '\n'}, 2, 5};
        if (made >= 0 && T.pass[made] > PercentPass)
            return {{char(made), 0}, 1, 5};
        return {{'%', 0}, 1, 3};
    }
    if (value >= 0 && T.pass[value] != 0)
        return {{char(value), 0}, 1, 3};
    return {{'%', 0}, 1, 1};
}

#if defined(__SSE2__)
// What a special character and the characters after it become, for the
// block loop, all in one table so that choosing a row takes no branch:
// a '%' by the value of the two characters after it (256 when they are not
// two uppercase hexadecimal digits), a %25 by the value of the two after
// those, a delimiter by whether its field has a character.
struct Step {
    char out[4];
    unsigned char written;
    unsigned char taken;
};

constexpr unsigned AfterPercentRow = 0;
constexpr unsigned AfterPercent25Row = 257;
constexpr unsigned DelimiterRow = 2 * 257; // + 1 when the field has a character

using Steps = std::array<Step, 2 * 257 + 2>;

constexpr Steps MakeSteps()
{
    Steps s{};
    for (int v = 0; v <= 256; ++v) {
        const bool breaks = v == 0x0A || v == 0x0D;
        const unsigned pass = v < 256 ? T.pass[v] : 0;
        Step &after = s[AfterPercentRow + unsigned(v)];
        if (breaks)
            after = {{'\r', '\n', 0, 0}, 2, 3};
        else if (pass != 0) // %25 included: its row is not used
            after = {{char(v), 0, 0, 0}, 1, 3};
        else
            after = {{'%', 0, 0, 0}, 1, 1};
        // The '%' that %25 makes is decoded by a later pass or never.
        Step &made = s[AfterPercent25Row + unsigned(v)];
        if (breaks)
            made = {{'\r', '\n', 0, 0}, 2, 5};
        else if (pass > PercentPass)
            made = {{char(v), 0, 0, 0}, 1, 5};
        else
            made = {{'%', 0, 0, 0}, 1, 3};
    }
    s[DelimiterRow] = {{0, 0, 0, 0}, 0, 1};
    s[DelimiterRow + 1] = {{'\r', '\n', '\r', '\n'}, 4, 1};
    return s;
}

constexpr Steps S = MakeSteps();

// The value of every pair of characters, by the two as one 16-bit number in
// memory order: 0-255, or 256 when they are not two uppercase hexadecimal
// digits.
const std::array<std::uint16_t, 65536> PairIndex = [] {
    std::array<std::uint16_t, 65536> index{};
    for (unsigned pair = 0; pair < 65536; ++pair) {
        unsigned char bytes[2];
        std::memcpy(bytes, &pair, 2);
        const int value = Escaped(bytes[0], bytes[1]);
        index[pair] = std::uint16_t(value < 0 ? 256 : value);
    }
    return index;
}();

inline unsigned PairValue(const unsigned char *pair)
{
    std::uint16_t bytes;
    std::memcpy(&bytes, pair, 2);
    return PairIndex[bytes];
}

// `ifTrue` when `condition`, else `ifFalse`, by masks: random text would
// mispredict a branch, and compilers make branches of conditionals.
inline unsigned Select(unsigned condition, unsigned ifTrue, unsigned ifFalse)
{
    const unsigned mask = 0u - condition;
    return ifFalse ^ ((ifFalse ^ ifTrue) & mask);
}

// The masks of one block, and whether it may hold a %25 that makes an
// escape: a %25 followed by a character from '0' to 'F'. Few texts have one;
// the blocks without take every %25 as the '%' it always is there.
struct BlockMasks {
    std::uint64_t delimiters;
    std::uint64_t percent;
    bool mayMakeEscape;
};

inline BlockMasks ScanBlock(const unsigned char *from, BlankedBlock &blanked)
{
    BlockMasks masks{};
    masks.delimiters = BlankBlock<'&', '='>(from, blanked, masks.percent);
    if (masks.percent == 0) // text without escapes at the speed of the copy
        return masks;
    __m128i made = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const auto *at = from + 16 * k;
        const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 3));
        const __m128i digits =
            _mm_and_si128(_mm_cmpgt_epi8(third, _mm_set1_epi8('0' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('F' + 1), third));
        const __m128i percent =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)), _mm_set1_epi8('%'));
        const __m128i two =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 1)), _mm_set1_epi8('2'));
        const __m128i five =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 2)), _mm_set1_epi8('5'));
        made = _mm_or_si128(made, _mm_and_si128(_mm_and_si128(percent, two), _mm_and_si128(five, digits)));
    }
    masks.mayMakeEscape = _mm_movemask_epi8(made) != 0;
    return masks;
}

enum class MadeEscapes {
    Absent,
    Possible
};

// The special characters of one block, given the masks of its delimiters,
// of those that end a field, and of its '%'; returns where the next block
// starts.
template <MadeEscapes made>
inline std::size_t TranslateSpecials(const unsigned char *p, const BlankedBlock &blanked, std::uint64_t delimiters,
                                     std::uint64_t ending, std::uint64_t percent, char *&out)
{
    char *w = out; // a local, which the stores through it cannot change
    std::uint64_t special = delimiters | percent;
    std::size_t pos = 0;
    while (special != 0) {
        const unsigned at = unsigned(__builtin_ctzll(special));
        CopyRun(w, blanked.bytes + pos, at - pos);
        w += at - pos;
        const unsigned char *s = p + at;
        const unsigned value = PairValue(s + 1);
        // Where no %25 makes an escape, the row of %25 gives its '%'.
        unsigned row = AfterPercentRow + value;
        if constexpr (made == MadeEscapes::Possible)
            row = Select(value == 0x25, AfterPercent25Row + PairValue(s + 3), row);
        const unsigned delimiter = 0u - (unsigned(delimiters >> at) & 1u);
        row = (row & ~delimiter) | (delimiter & (DelimiterRow + (unsigned(ending >> at) & 1u)));
        const Step &step = S[row];
        std::memcpy(w, step.out, 4);
        w += step.written;
        pos = at + step.taken;
        // What a special character takes after it are hexadecimal digits,
        // never another special character.
        special &= special - 1;
    }
    if (pos < 64) {
        CopyRun(w, blanked.bytes + pos, 64 - pos);
        w += 64 - pos;
        pos = 64;
    }
    out = w;
    return pos;
}

// Sixty-four bytes at a time while four more follow each block: one mask of
// the delimiters and one of '%' per block, '+' made a blank for the whole
// block. A delimiter ends a field with a character exactly when the byte
// before it is no delimiter (the characters an escape takes are digits), so
// the masks alone say which delimiters write a line break, and no step
// depends on the one before it but through the output position.
void TranslateBlocks(const unsigned char *p, std::size_t n, std::size_t &i, char *&w, bool &fieldOpen,
                     bool &delimiterSeen)
{
    BlankedBlock blanked;
    while (i + 68 <= n) {
        const BlockMasks masks = ScanBlock(p + i, blanked);
        const std::uint64_t ending = masks.delimiters & ~((masks.delimiters << 1) | std::uint64_t(!fieldOpen));
        delimiterSeen = delimiterSeen || masks.delimiters != 0;
        i += masks.mayMakeEscape
                 ? TranslateSpecials<MadeEscapes::Possible>(p + i, blanked, masks.delimiters, ending, masks.percent, w)
                 : TranslateSpecials<MadeEscapes::Absent>(p + i, blanked, masks.delimiters, ending, masks.percent, w);
        // The byte before the next block is a delimiter only when it was
        // the last of this one (a delimiter takes nothing after it).
        fieldOpen = (masks.delimiters >> 63) == 0;
    }
}
#endif

} // namespace

OnePassTranslation::Progress OnePassTranslation::Translate(std::string_view text, End end, char *out)
{
    char *w = out;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    const bool final = end == End::Final;
    const bool decideAtEnd = end != End::More;
    bool fieldOpen = state_.fieldOpen;
    bool delimiterSeen = state_.delimiterSeen;

    std::size_t i = 0;
#if defined(__SSE2__)
    TranslateBlocks(p, n, i, w, fieldOpen, delimiterSeen);
#endif
    // The rest, and all of it where the block loop is not built.
    while (i < n) {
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
        if (!decideAtEnd && (i + 2 >= n || (i + 4 >= n && Escaped(p[i + 1], p[i + 2]) == 0x25)))
            break;
        const Escape escape = DecodeEscape(p, i, n);
        std::memcpy(w, escape.out, 2);
        w += escape.written;
        i += escape.taken;
    }
    if (final && i == n && delimiterSeen && fieldOpen) {
        w = static_cast<char *>(std::memcpy(w, "\r\n\r\n", 4)) + 4;
        fieldOpen = false;
    }
    state_ = {fieldOpen, delimiterSeen};
    return {i, std::size_t(w - out)};
}

std::size_t OnePassTranslation::BoundaryFrom(std::string_view text, std::size_t at)
{
    // An escape takes at most five bytes, and a '%' is never inside one.
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t boundary = at;
    for (std::size_t j = at >= 4 ? at - 4 : 0; j < at; ++j)
        if (p[j] == '%')
            boundary = std::max(boundary, j + DecodeEscape(p, j, text.size()).taken);
    return boundary;
}

OnePassTranslation::State OnePassTranslation::StateBefore(std::string_view text, std::size_t at)
{
    // The characters an escape takes are digits, never delimiters.
    return {at > 0 && T.kind[static_cast<unsigned char>(text[at - 1])] != Delimiter, false};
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
