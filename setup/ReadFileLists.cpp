/*
 * Builds the list of files to install. readFileLists walks three fixed sections and then one
 * section per subdirectory; readFileSection turns each key into a FileEntry whose destination
 * comes from its section, not from its value.
 */
#include "setup/ReadFileLists.h"

#include "setup/ScriptFields.h"
#include "setup/SettingsFile.h"

#include <cctype>

namespace setup {
namespace {

void readFileSection(const std::string &settingsPath, const std::string &section, DestinationKind destination,
                     std::vector<FileEntry> &files)
{
    for (const std::string &key : settingsKeys(settingsPath, section, 4097)) {
        std::string value = settingsValue(settingsPath, section, key, "", 129);
        std::vector<std::string_view> fields = splitFields(value);

        FileEntry entry;
        entry.sourceName = key;
        entry.destination = destination;
        if (fields.size() > 0)
            entry.description = cutTo(fields[0], descriptionWidth);
        // Only the low 16 bits are kept: "65537" becomes disk 1.
        if (fields.size() > 1)
            entry.disk = static_cast<std::int16_t>(toLong32(fields[1]) & 0xFFFF);
        // front() needs a character, and splitFields never yields an empty field. Upper-casing
        // makes both cases of a letter give the same rule.
        if (fields.size() > 2)
            entry.copyRule = static_cast<CopyRule>(std::toupper(static_cast<unsigned char>(fields[2].front())));
        files.push_back(std::move(entry));
    }
}

} // namespace

void readFileLists(const std::string &settingsPath, const std::vector<DirectoryEntry> &directories,
                   std::vector<FileEntry> &files)
{
    readFileSection(settingsPath, "Dir-Main", DestinationKind::DestinationDirectory, files);
    readFileSection(settingsPath, "System", DestinationKind::SystemDirectory, files);
    readFileSection(settingsPath, "Windows", DestinationKind::WindowsDirectory, files);
    // A subdirectory's kind is its position in `directories`: the third gets FirstSubdirectory +
    // 2. Reordering that vector afterwards would send files elsewhere.
    auto kind = static_cast<std::int16_t>(DestinationKind::FirstSubdirectory);
    for (const DirectoryEntry &directory : directories)
        readFileSection(settingsPath, "Dir-" + directory.name, static_cast<DestinationKind>(kind++), files);
}

} // namespace setup
