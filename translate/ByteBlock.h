#pragma once
// Sixty-four bytes at a time, for the loops that copy text between a few
// special characters and make '+' a blank on the way.

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace translate {

// A block as `blanked` holds it, with 16 bytes after it that CopyRun may
// read.
struct alignas(16) BlankedBlock {
    char bytes[64 + 16] = {};
};

// Copies the 64 bytes at `from` into `block` with every '+' a blank, and
// returns the bits of the positions that hold one of `Specials`; `percent`
// gets the bits of the positions that hold a '%'.
template <char... Specials>
inline std::uint64_t BlankBlock(const unsigned char *from, BlankedBlock &block, std::uint64_t &percent)
{
    std::uint64_t found = 0;
    std::uint64_t percents = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16 * k));
        const __m128i plus = _mm_cmpeq_epi8(v, _mm_set1_epi8('+'));
        _mm_store_si128(reinterpret_cast<__m128i *>(block.bytes + 16 * k),
                        _mm_xor_si128(v, _mm_and_si128(plus, _mm_set1_epi8('+' ^ ' '))));
        __m128i any = _mm_setzero_si128();
        ((any = _mm_or_si128(any, _mm_cmpeq_epi8(v, _mm_set1_epi8(Specials)))), ...);
        found |= std::uint64_t(unsigned(_mm_movemask_epi8(any))) << (16 * k);
        percents |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('%'))))) << (16 * k);
    }
    percent = percents;
    return found;
}

// The same where only the positions of `Specials` are wanted.
template <char... Specials> inline std::uint64_t BlankBlock(const unsigned char *from, BlankedBlock &block)
{
    std::uint64_t unused;
    return BlankBlock<Specials...>(from, block, unused);
}

// Copies `length` bytes, storing up to sixteen more past them (sixteen when
// the length is 0): branch-free for the many empty and short runs.
inline void CopyRun(char *to, const char *from, std::size_t length)
{
    std::size_t j = 0;
    do {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + j),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + j)));
        j += 16;
    } while (j < length);
}

} // namespace translate

#endif
