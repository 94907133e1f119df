// varnolt-translate --format=csv on one submission of about 48 KB, as the
// comparison script makes them: thirty dense fields and a repeated check
// box, parsed, made into its held row and written out.

#include "tools/benchmarks/Documents.h"
#include "tools/varnolt-translate/RecordWriter.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/SubmissionRecord.h"
#include "tools/varnolt-translate/TextDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The seeds are fixed, 0 to 29 for the values and 3 for the order, so repeated runs measure the
// same text.
std::string SubmissionText()
{
    std::vector<std::string> fields;
    for (int i = 0; i < 30; ++i) {
        std::string value = benchdocs::RandomFormText(1600, 0, std::uint32_t(i));
        // The random text brings its own '&' and '='; left in, they would split one value into
        // many fields.
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '&' || c == '='; }, '+');
        fields.push_back("f" + std::to_string(i) + "=" + value);
    }
    // Two fields share one name, and the shuffle may put others between them.
    fields.insert(fields.end(), {"box=a", "box=b%20c"});
    std::shuffle(fields.begin(), fields.end(), std::mt19937(3));
    std::string text;
    for (const std::string &field : fields)
        text += (text.empty() ? "" : "&") + field;
    return text;
}

void BM_CsvRecordOfOneSubmission(benchmark::State &state)
{
    const std::string text = SubmissionText();
    const TextDecoder utf8;
    Submission room;
    std::string out;
    for (auto _ : state) {
        // A new writer for each round, so that no record of an earlier round is written again.
        const auto writer = MakeRecordWriter(RecordFormat::Csv, MailColumns::Without, std::nullopt);
        writer->AddPrepared(PrepareSubmission(text, "000001.att", nullptr, utf8, *writer, room).record, out);
        // Drops whatever AddPrepared left in out before the finishing output goes in.
        out.clear();
        writer->FinishInto(out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the bytes of the submission read, not of the CSV written.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_CsvRecordOfOneSubmission);

} // namespace
