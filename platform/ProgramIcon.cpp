/*
 * Picks an image file for a path by looking at the file's first bytes. Anything that starts like a
 * program is swapped for an image of the same stem in its folder; any other regular file is
 * returned as it is, without a check that it holds an image.
 */
#include "platform/ProgramIcon.h"

#include "platform/AsciiCase.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

bool isExecutableProgram(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // Only the bytes really read count, so an empty, short or unreadable file matches none of the
    // marks it is too short for.
    const std::string_view start(head, std::size_t(in.gcount()));
    return start.starts_with("\x7f"
                             "ELF")
           || start.starts_with("MZ") || start.starts_with("#!");
}

std::optional<std::string> imageBeside(const std::filesystem::path &program)
{
    const std::string stem = AsciiLowered(program.stem().string());
    std::error_code error;
    std::optional<std::string> found;
    // If the folder cannot be opened, the error code makes this an empty range and nothing is
    // found.
    for (const auto &item : std::filesystem::directory_iterator(program.parent_path(), error)) {
        const std::filesystem::path name = item.path().filename();
        const std::string extension = AsciiLowered(name.extension().string());
        if (AsciiLowered(name.stem().string()) != stem
            || (extension != ".png" && extension != ".svg" && extension != ".xpm"))
            continue;
        std::error_code notFile;
        if (!item.is_regular_file(notFile))
            continue;
        // The same choice whatever order the folder lists its files in.
        if (!found || item.path().string() < *found)
            found = item.path().string();
    }
    return found;
}

} // namespace

std::optional<std::string> DesktopIconPath(const std::string &iconPath)
{
    std::error_code error;
    if (iconPath.empty() || !std::filesystem::is_regular_file(iconPath, error))
        return std::nullopt;
    if (isExecutableProgram(iconPath))
        return imageBeside(iconPath);
    return iconPath;
}

} // namespace platform
