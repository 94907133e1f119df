// The program-group service given hostile group and item names, in the
// commands setup sends it, or any command text: whatever it writes lands in
// the three menu folders under the XDG data and configuration homes, as
// plain files of its own names, and nowhere else under the scratch root.

#include "platform/Directories.h"
#include "platform/ProgramGroups.h"
#include "setup/GroupCommands.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ScratchFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    std::string_view suffix;
};

void CheckOnlyMenuFiles(const fs::path &root, const std::vector<Folder> &folders)
{
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &path = it->path();
        if (it->is_symlink())
            std::abort();
        if (it->is_directory()) {
            // Only the folders on the way to the three.
            bool onTheWay = false;
            for (const Folder &f : folders) {
                const auto [end, at] = std::mismatch(path.begin(), path.end(), f.path.begin(), f.path.end());
                onTheWay = onTheWay || end == path.end();
                (void)at;
            }
            if (!onTheWay)
                std::abort();
            continue;
        }
        bool inside = false;
        for (const Folder &f : folders) {
            const std::string name = path.filename().string();
            inside = inside
                     || (path.parent_path() == f.path && it->is_regular_file() && name.starts_with("progman-")
                         && name.ends_with(f.suffix));
        }
        if (!inside)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fs::path root = fuzzinput::ScratchFolder() / "root";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root);
    platform::testhook::DirectoryOverride dataHome(platform::Directory::Windows, root / "data");
    platform::testhook::DirectoryOverride configHome(platform::Directory::Configuration, root / "config");
    platform::testhook::DirectoryOverride home(platform::Directory::Home, root / "home");
    const std::vector<Folder> folders{{root / "data" / "applications", ".desktop"},
                                      {root / "data" / "desktop-directories", ".directory"},
                                      {root / "config" / "menus" / "applications-merged", ".menu"}};

    fuzzinput::Reader input(data, size);
    std::string commands;
    if (input.byte() & 1) {
        commands = std::string(input.rest());
    } else {
        // Setup's own commands: a group name, then items of three strings.
        const std::string group(input.until('\x01'));
        std::vector<setup::IconEntry> icons;
        while (!input.empty() && icons.size() < 6) {
            setup::IconEntry icon;
            icon.commandLine = input.until('\x01');
            icon.description = input.until('\x01');
            icon.iconPath = input.until('\x01');
            icons.push_back(icon);
        }
        commands = setup::groupCommands(group, icons);
    }

    if (platform::ProgramGroupsAvailable()) {
        platform::ProgramGroupSession session;
        (void)session.execute(commands);
        // A second conversation on the same names replaces, never strays.
        (void)platform::ProgramGroupSession().execute(commands);
    }
    CheckOnlyMenuFiles(root, folders);
    return 0;
}
