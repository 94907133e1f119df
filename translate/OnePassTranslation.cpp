#include "translate/OnePassTranslation.h"

#include "translate/ByteBlock.h"
#include "translate/EscapeDecodeOrder.h"

#include <array>
#include <cstdint>
#include <cstring>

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

#if defined(__SSE2__)
// What a special character and the characters after it become, for the
// block loop: a '%' by the value of the two characters after it (256 when
// they are not two uppercase hexadecimal digits), then for %25 by the two
// after those; a delimiter by whether its field has a character.
struct Step {
    char out[4];
    unsigned char written;
    unsigned char taken; // 0 for %25: look further
};

struct Steps {
    std::array<Step, 257> afterPercent{};
    std::array<Step, 257> afterPercent25{};
    Step delimiterAfterField{};
    Step delimiterAfterNothing{};
};

constexpr Steps MakeSteps()
{
    Steps s;
    for (int v = 0; v <= 256; ++v) {
        const bool breaks = v == 0x0A || v == 0x0D;
        const unsigned pass = v < 256 ? T.pass[v] : 0;
        if (breaks)
            s.afterPercent[v] = {{'\r', '\n', 0, 0}, 2, 3};
        else if (v == 0x25)
            s.afterPercent[v] = {{'%', 0, 0, 0}, 1, 0};
        else if (pass != 0)
            s.afterPercent[v] = {{char(v), 0, 0, 0}, 1, 3};
        else
            s.afterPercent[v] = {{'%', 0, 0, 0}, 1, 1};
        // The '%' that %25 makes is decoded by a later pass or never.
        if (breaks)
            s.afterPercent25[v] = {{'\r', '\n', 0, 0}, 2, 5};
        else if (pass > PercentPass)
            s.afterPercent25[v] = {{char(v), 0, 0, 0}, 1, 5};
        else
            s.afterPercent25[v] = {{'%', 0, 0, 0}, 1, 3};
    }
    s.delimiterAfterField = {{'\r', '\n', '\r', '\n'}, 4, 1};
    s.delimiterAfterNothing = {{0, 0, 0, 0}, 0, 1};
    return s;
}

constexpr Steps S = MakeSteps();

// The step index of every pair of characters, by the two as one 16-bit
// number in memory order.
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

inline unsigned StepIndex(const unsigned char *pair)
{
    std::uint16_t bytes;
    std::memcpy(&bytes, pair, 2);
    return PairIndex[bytes];
}

// A '&', '=' or '%' with at least four characters after it, by table rather
// than by branches, which random text would mispredict; returns how many
// characters it takes.
inline std::size_t TakeSpecial(const unsigned char *s, char *&w, bool &fieldOpen, bool &delimiterSeen)
{
    const bool percent = s[0] == '%';
    const Step *step = &S.afterPercent[StepIndex(s + 1)];
    const Step *made = &S.afterPercent25[StepIndex(s + 3)];
    step = step->taken == 0 ? made : step;
    const Step *delimiter = fieldOpen ? &S.delimiterAfterField : &S.delimiterAfterNothing;
    step = percent ? step : delimiter;
    std::memcpy(w, step->out, 4);
    w += step->written;
    fieldOpen = percent;
    delimiterSeen = delimiterSeen || !percent;
    return step->taken;
}

// Sixty-four bytes at a time while four more follow each block: one mask of
// the delimiters and '%' per block, '+' made a blank for the whole block.
void TranslateBlocks(const unsigned char *p, std::size_t n, std::size_t &i, char *&w, bool &fieldOpen,
                     bool &delimiterSeen)
{
    BlankedBlock blanked;
    while (i + 68 <= n) {
        std::uint64_t special = BlankBlock<'&', '=', '%'>(p + i, blanked);
        std::size_t pos = 0;
        while (special != 0) {
            const std::size_t at = std::size_t(__builtin_ctzll(special));
            // Branch-free for the many empty and short runs.
            CopyRun(w, blanked.bytes + pos, at - pos);
            w += at - pos;
            fieldOpen = fieldOpen || at > pos;
            pos = at + TakeSpecial(p + i + at, w, fieldOpen, delimiterSeen);
            // What a special character takes after it are hexadecimal
            // digits, never another special character.
            special &= special - 1;
        }
        if (pos < 64) {
            CopyRun(w, blanked.bytes + pos, 64 - pos);
            w += 64 - pos;
            fieldOpen = true;
            pos = 64;
        }
        i += pos;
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
    bool fieldOpen = fieldOpen_;
    bool delimiterSeen = delimiterSeen_;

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
