// The one-pass translation that varnolt-translate --no-limit streams, on
// the block size the tool reads, against the editor's 33 passes on the
// same bytes at the editor's size.

#include "translate/OnePassTranslation.h"
#include "translate/TranslateMailtoText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Random dense form text: an escape or delimiter every few bytes.
std::string DenseFormText(std::size_t size)
{
    const std::vector<std::string> pieces = {"name=",  "John+Smith", "&comment=",  "Hello%2C+world%21",
                                             "%0D%0A", "%C3%A9",     "%25",        "%2F",
                                             "&box=a", "%20%3D",     "Ren%C3%A9e", "+x"};
    std::mt19937 random(1);
    std::string text;
    while (text.size() < size)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    text.resize(size);
    return text;
}

// Text with no escapes: the sixteen-byte copy alone.
std::string PlainText(std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += "plain+text+without+escapes+";
    text.resize(size);
    return text;
}

void OnePass(benchmark::State &state, const std::string &text)
{
    using translate::OnePassTranslation;
    const auto out = std::make_unique<char[]>(OnePassTranslation::MaxOutput(text.size()));
    for (auto _ : state) {
        OnePassTranslation translation;
        benchmark::DoNotOptimize(translation.Translate(text, OnePassTranslation::End::Final, out.get()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_OnePassDense(benchmark::State &state) { OnePass(state, DenseFormText(1 << 20)); }
BENCHMARK(BM_OnePassDense);

void BM_OnePassPlain(benchmark::State &state) { OnePass(state, PlainText(1 << 20)); }
BENCHMARK(BM_OnePassPlain);

// The same dense text at the editor's size, both ways.
void BM_OnePassDenseEditorSize(benchmark::State &state) { OnePass(state, DenseFormText(20000)); }
BENCHMARK(BM_OnePassDenseEditorSize);

void BM_PassesDenseEditorSize(benchmark::State &state)
{
    const std::string text = DenseFormText(20000);
    for (auto _ : state)
        benchmark::DoNotOptimize(translate::TranslateMailtoText(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_PassesDenseEditorSize);

} // namespace
