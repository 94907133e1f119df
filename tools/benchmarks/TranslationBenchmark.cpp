// The translation at the largest texts an editor takes: its decoding makes
// 33 passes, each moving the rest of the text up at every escape.

#include "translate/TranslateMailtoText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Repeated(const std::string &piece, std::size_t size)
{
    std::string text;
    while (text.size() + piece.size() < size)
        text += piece;
    return text;
}

void Translate(benchmark::State &state, const std::string &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(translate::TranslateMailtoText(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_FormText(benchmark::State &state)
{
    // As large as still fits once each delimiter has its reserve.
    Translate(state, Repeated("name=John+Smith&comment=Hello%2C+world%21%0D%0A", 20000));
}
BENCHMARK(BM_FormText);

// Escapes only: the most replacements a text of this size can hold.
void BM_EscapesOnly(benchmark::State &state) { Translate(state, Repeated("%2C%7E%252F", 29990)); }
BENCHMARK(BM_EscapesOnly);

void BM_NoPercent(benchmark::State &state) { Translate(state, Repeated("plain+text+", 29990)); }
BENCHMARK(BM_NoPercent);

} // namespace
