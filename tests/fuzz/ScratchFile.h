#pragma once
// One scratch file per fuzzing process, for targets whose code reads files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzinput {

// The folder, made once, in TMPDIR (else /tmp), named for the process and
// removed when it ends.
inline const std::filesystem::path &ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        const char *tmp = std::getenv("TMPDIR");
        std::filesystem::path dir =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("varnolt-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return dir;
    }();
    return folder;
}

// Writes `bytes` to the file `name` of the scratch folder; returns its path.
inline std::filesystem::path WriteScratch(std::string_view name, std::string_view bytes)
{
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

} // namespace fuzzinput
