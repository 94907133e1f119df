// The translation at the largest texts an editor takes: its decoding makes
// 33 passes over the text, each compacting it in place in one sweep.
// Repeated short pieces flatter the branch predictor; the random form
// text is what users receive.

#include "tools/benchmarks/Documents.h"
#include "translate/TranslateMailtoText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using benchdocs::Repeated;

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

// Dense random fields, as large as the capacity test lets them be.
void BM_RandomFormText(benchmark::State &state) { Translate(state, benchdocs::RandomFormText(29999, 7)); }
BENCHMARK(BM_RandomFormText);

void BM_NoPercent(benchmark::State &state) { Translate(state, Repeated("plain+text+", 29990)); }
BENCHMARK(BM_NoPercent);

} // namespace
