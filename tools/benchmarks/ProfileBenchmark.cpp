// Reading an installer script with many files, as the installer reads it:
// one question to the profile reader for each setting, section and file.
// The time per file stays the same from 2,000 to 32,000 files (the fitted
// complexity is linear), since the reader keeps the parsed file between
// questions.

#include "setup/ReadApplicationSettings.h"
#include "setup/ReadFileLists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A section's list of keys holds at most 4096 characters, so the files are
// spread over subdirectories of 100 files each.
constexpr int filesPerSection = 100;

std::filesystem::path writeScript(int files)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("varnolt-benchmark-" + std::to_string(files) + "-SETUP.INI");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[Application]\r\nName=Benchmark\r\nDirectory=C:\\BENCH\r\n\r\n[Directories]\r\n";
    const int sections = (files + filesPerSection - 1) / filesPerSection;
    for (int s = 0; s < sections; ++s)
        out << "D" << s << "=\r\n";
    for (int i = 0; i < files; ++i) {
        if (i % filesPerSection == 0)
            out << "\r\n[Dir-D" << i / filesPerSection << "]\r\n";
        out << "F" << i << ".EXE=file " << i << ",1,Y\r\n";
    }
    return file;
}

void BM_ReadScript(benchmark::State &state)
{
    const int files = static_cast<int>(state.range(0));
    const std::filesystem::path file = writeScript(files);
    std::size_t read = 0;
    for (auto _ : state) {
        setup::SetupSettings settings;
        std::vector<setup::DirectoryEntry> directories;
        std::vector<setup::FileEntry> entries;
        setup::readApplicationSettings(file.string(), settings, directories);
        setup::readFileLists(file.string(), directories, entries);
        read = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    if (read != std::size_t(files))
        state.SkipWithError("the script did not read whole");
    state.SetComplexityN(files);
    state.counters["files"] = double(read);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadScript)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
