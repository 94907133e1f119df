/*
 * Loads a file's version resource into memory, builds the name of a string table from its
 * translation entry and looks up FileVersion in that table.
 */
#include "setup/FileVersionString.h"

#include "platform/VersionInfo.h"

#include <cstdio>
#include <vector>

namespace setup {

std::string fileVersionString(const std::string &path)
{
    const std::uint32_t size = platform::GetFileVersionInfoSize(path);
    if (size == 0)
        return {};
    std::vector<unsigned char> block(std::size_t{size} + 100, 0);
    if (!platform::GetFileVersionInfo(path, size, block.data()))
        return {};

    std::string table = "\\StringFileInfo\\040904E4\\";
    // Will point into `block`, which must therefore outlive every use of it.
    const void *value = nullptr;
    std::uint32_t length = 0;
    if (platform::VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) && length == 4) {
        const auto *bytes = static_cast<const unsigned char *>(value);
        char name[32];
        // The entry is two little-endian words, language then code page, so each byte pair is
        // swapped: 09 04 E4 04 gives 040904e4.
        std::snprintf(name, sizeof name, "\\StringFileInfo\\%02x%02x%02x%02x\\", bytes[1], bytes[0], bytes[3],
                      bytes[2]);
        table = name;
    }
    return platform::VerQueryValueText(block.data(), table + "FileVersion").value_or(std::string());
}

} // namespace setup
