// Showing a document's bytes and taking them back, done on every load, save
// and edit that joins bytes.

#include "framework/ByteText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Document(bool binary)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 30000; ++i)
        bytes += binary ? std::string(1, char(i)) : std::string("a=b&c=d\r\n");
    return bytes;
}

void BM_ToDisplay(benchmark::State &state)
{
    const std::string bytes = Document(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ByteText::ToDisplay(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ToDisplay)->Arg(0)->Arg(1);

void BM_FromDisplay(benchmark::State &state)
{
    const QString shown = ByteText::ToDisplay(Document(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ByteText::FromDisplay(shown));
}
BENCHMARK(BM_FromDisplay)->Arg(0)->Arg(1);

} // namespace
