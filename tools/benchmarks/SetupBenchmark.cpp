// The installer's copy and its associations, each against `cp -r` of the
// same files: the counters give the ratio a user feels. The copy runs into
// the real copy dialog, the associations into a private data folder with
// the desktop's real database tool.

#include "platform/Directories.h"
#include "platform/LZExpand.h"
#include "platform/MessageBox.h"
#include "setup/CopyAllFiles.h"
#include "setup/InstallFilesDialog.h"
#include "setup/WriteAssociations.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Owns a temporary directory named after the process id: emptied on construction, in case an
// earlier process left one behind, and removed on destruction. Two objects alive at once in a
// process would share the path, so each benchmark holds just one.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("varnolt-benchmark-" + std::to_string(::getpid())))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// Uses the steady clock, so a change of the system time cannot distort a measurement.
double Seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The stream is a temporary and closes at the end of the statement, so the file is complete before
// a command reads it.
void Write(const fs::path &file, const std::string &bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The generator is passed by reference and moves on with each call, so files differ from one
// another while a fixed seed repeats the whole set.
std::string RandomBytes(std::size_t size, std::mt19937 &random)
{
    // Text-like, so that compression has something to do.
    static const char letters[] = "etaoin shrdlucmfwypvbgkqjxz\r\n=&%0123456789";
    std::string bytes(size, ' ');
    // sizeof counts the terminating NUL of the letters, so one is taken off to keep it out of the
    // text.
    for (char &c : bytes)
        c = letters[random() % (sizeof letters - 1)];
    return bytes;
}

double CopyRecursively(const fs::path &from, const fs::path &to)
{
    // If the target existed, cp -r would put the source inside it instead of making it a copy. The
    // removal is outside the measured time.
    fs::remove_all(to);
    const std::string command = "cp -r '" + from.string() + "' '" + to.string() + "'";
    return Seconds([&] {
        if (std::system(command.c_str()) != 0)
            std::abort();
    });
}

// The copy phase of a script of `files` files of `size` bytes each, made
// compressed when `compressed`.
void CopyPhase(benchmark::State &state, int files, std::size_t size, bool compressed)
{
    Folder folder;
    const fs::path disk = folder.path() / "disk";
    fs::create_directories(disk);
    std::mt19937 random(7);
    setup::SetupRun run;
    run.paths.sourceDirectory = disk.string() + "/";
    run.settings.productName = "Varnolt";
    std::uint32_t expanded = 0;
    for (int i = 0; i < files; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        Write(disk / name, RandomBytes(size, random));
        expanded += std::uint32_t(size);
        std::string key = name;
        if (compressed) {
            // mscompress writes the file's name and an underscore.
            key = name + "_";
            const std::string command = "mscompress '" + (disk / name).string() + "' >/dev/null";
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("mscompress could not compress");
                return;
            }
            // Leaves only the compressed file on the disk, so the installer and cp both start from
            // the same bytes.
            fs::remove(disk / name);
        }
        setup::FileEntry entry;
        entry.sourceName = key;
        entry.description = "File " + std::to_string(i);
        entry.disk = 1;
        run.files.push_back(entry);
    }
    // The sum of the sizes before compression, also when the files on the disk are compressed.
    run.settings.spaceRequired = expanded;
    // The expansion alone, as the copy's own cost that cp does not have.
    double expansion = 0;
    if (compressed)
        expansion = Seconds([&] {
            // Each file is expanded over the same output, which O_TRUNC empties first, so results
            // do not pile up.
            for (const setup::FileEntry &entry : run.files) {
                const int source = platform::LZOpenFile((disk / entry.sourceName).string());
                const int out = ::open((folder.path() / "expanded").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                platform::LZCopy(source, out);
                ::close(out);
                platform::LZClose(source);
            }
        });

    QWidget background;
    background.resize(800, 600);
    background.show();
    // Message boxes are recorded here; one that waited for an answer would hold up the run.
    platform::testhook::Recorder boxes;
    double copy = 0, cp = 0;
    for (auto _ : state) {
        const fs::path installed = folder.path() / "installed";
        // Each round copies into an empty directory. The run is reused, so its count of copied
        // bytes must go back to zero as well.
        fs::remove_all(installed);
        fs::create_directories(installed);
        run.settings.destinationDirectory = installed.string();
        run.bytesCopied = 0;
        // The time includes building and destroying the dialog, not just the copy.
        const double seconds = Seconds([&] {
            setup::InstallFilesDialog dialog(run, &background);
            if (setup::copyAllFiles(run, dialog) != 0)
                std::abort();
        });
        // Only these seconds count for the benchmark; clearing the directory and the cp run that
        // follows are left out.
        state.SetIterationTime(seconds);
        copy += seconds;
        cp += CopyRecursively(disk, folder.path() / "copied");
    }
    const double n = double(state.iterations());
    state.counters["copy_s"] = copy / n;
    state.counters["cp_s"] = cp / n;
    state.counters["expand_s"] = expansion;
    // Both sides are sums over the rounds, but the expansion was timed once and is therefore
    // multiplied by n. With two rounds, copy 3 s, cp 1 s and expansion 0.5 s give 3 / (1 + 1) =
    // 1.5. For uncompressed files the expansion is 0.
    state.counters["ratio"] = copy / (cp + expansion * n);
}

void BM_CopyPhaseManyFiles(benchmark::State &state) { CopyPhase(state, 1000, 1700, false); }
// The number of rounds is fixed; otherwise the library would choose it from the reported seconds,
// which leave out the setup and cp work.
BENCHMARK(BM_CopyPhaseManyFiles)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CopyPhaseOneCompressedFile(benchmark::State &state) { CopyPhase(state, 1, 30'000'000, true); }
BENCHMARK(BM_CopyPhaseOneCompressedFile)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// 60 associations registered with the desktop, against cp -r of the files
// they write.
void BM_AssociationPhase(benchmark::State &state)
{
    Folder folder;
    // The overrides are declared after the folder and so are destroyed before it is removed.
    platform::testhook::DirectoryOverride data{platform::Directory::Windows, folder.path() / "data"};
    platform::testhook::DirectoryOverride config{platform::Directory::Configuration, folder.path() / "config"};
    platform::testhook::DirectoryOverride home{platform::Directory::Home, folder.path() / "home"};
    setup::SetupRun run;
    run.settings.destinationDirectory = "C:\\FORMS";
    for (int i = 0; i < 60; ++i)
        run.associations.push_back({"x" + std::to_string(i), "VARNOLT.EXE"});
    double associations = 0, cp = 0;
    for (auto _ : state) {
        // Without this, later rounds would find the associations of the round before already in
        // place.
        fs::remove_all(folder.path() / "data");
        fs::remove_all(folder.path() / "config");
        const double seconds = Seconds([&] { setup::writeAssociations(run); });
        state.SetIterationTime(seconds);
        associations += seconds;
        // Copies only the data folder, so what goes into the configuration folder is not part of
        // the cp time. cp fails, and the run aborts, if no data folder was written.
        cp += CopyRecursively(folder.path() / "data", folder.path() / "copied");
    }
    const double n = double(state.iterations());
    state.counters["associations_s"] = associations / n;
    state.counters["cp_s"] = cp / n;
    // The totals serve as well as the means, since n would cancel out.
    state.counters["ratio"] = associations / cp;
}
BENCHMARK(BM_AssociationPhase)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
