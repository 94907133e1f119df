/*
 * Writes table cells in two passes: the first finds whether a cell needs quotes and how many it
 * contains, the second writes it into space sized from that result. The caller of the writing step
 * must therefore pass the quoting computed for the same cell and provide the full size. Appending
 * to a string does all of this in order.
 */
#include "tools/varnolt-translate/TableCells.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CellQuoting QuotingOf(std::string_view cell, char separator)
{
    const char *p = cell.data();
    const std::size_t n = cell.size();
    std::size_t i = 0;
    bool special = false;
    std::size_t quotes = 0;
#if defined(__SSE2__)
    // Sixteen bytes with one test: cells are long, and their specials rare.
    const __m128i sep = _mm_set1_epi8(separator), quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i isQuote = _mm_cmpeq_epi8(v, quote);
        const __m128i any = _mm_or_si128(_mm_or_si128(isQuote, _mm_cmpeq_epi8(v, sep)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        special |= _mm_movemask_epi8(any) != 0;
        // The mask has one bit for each of the sixteen bytes, so its set bits are the quotes in
        // this block.
        if (const int found = _mm_movemask_epi8(isQuote); found != 0)
            quotes += std::size_t(__builtin_popcount(unsigned(found)));
    }
#endif
    // Takes the last bytes, fewer than sixteen after the vector loop, or the whole cell without
    // SSE2.
    for (; i < n; ++i) {
        const char c = p[i];
        special |= c == separator || c == '"' || c == '\r' || c == '\n';
        quotes += c == '"';
    }
    return {special, quotes};
}

namespace {

// The cell's text as it stands between its quotes (or without them).
char *WriteDoubled(char *to, std::string_view cell, std::size_t quotes)
{
    if (quotes == 0)
        return std::copy(cell.begin(), cell.end(), to);
    // Each turn copies up to and including a quote, then adds its twin: a"b becomes a""b.
    for (std::size_t at; (at = cell.find('"')) != std::string_view::npos; cell.remove_prefix(at + 1)) {
        to = std::copy_n(cell.begin(), at + 1, to);
        *to++ = '"';
    }
    return std::copy(cell.begin(), cell.end(), to);
}

} // namespace

char *WriteCell(char *to, std::string_view cell, const CellQuoting &quoting)
{
    if (quoting.quoted)
        *to++ = '"';
    to = WriteDoubled(to, cell, quoting.quotes);
    if (quoting.quoted)
        *to++ = '"';
    return to;
}

void AppendCell(std::string &out, std::string_view cell, char separator)
{
    const CellQuoting quoting = QuotingOf(cell, separator);
    const std::size_t from = out.size();
    // The size must be exact, since WriteCell checks no bounds: a"b takes 3 + 1 + 2 = 6 bytes.
    out.resize(from + CellSize(cell.size(), quoting));
    WriteCell(out.data() + from, cell, quoting);
}
