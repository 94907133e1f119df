// Reading an installer script with many files: one question to the profile
// reader for each file.

#include "setup/ReadFileLists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_ReadFileLists(benchmark::State &state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "varnolt-benchmark-SETUP.INI";
    {
        std::ofstream out(file, std::ios::binary);
        out << "[Dir-Main]\r\n";
        for (int i = 0; i < state.range(0); ++i)
            out << "F" << i << ".EXE=file " << i << ",1,Y\r\n";
    }
    for (auto _ : state) {
        std::vector<setup::FileEntry> files;
        setup::readFileLists(file.string(), {}, files);
        benchmark::DoNotOptimize(files);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadFileLists)->Arg(100)->Arg(450);

} // namespace
