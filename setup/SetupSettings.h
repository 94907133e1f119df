#pragma once
// What the installer reads from its script: the settings of [Application]
// and the four lists, held for the whole run. Text fields keep at most the
// number of characters their width names; longer script values are cut.
// File and subdirectory names are not: names here are not 8.3, and a name
// cut short would name another file, or a section the script does not have.

#include <cstddef>
#include <cstdint>
#include <string>

namespace setup {

inline constexpr std::size_t productNameWidth = 64;
inline constexpr std::size_t pathWidth = 130;
inline constexpr std::size_t groupNameWidth = 40;
inline constexpr std::size_t readmeNameWidth = 14;
inline constexpr std::size_t descriptionWidth = 40;
inline constexpr std::size_t extensionWidth = 3;
inline constexpr std::size_t programNameWidth = 15;

// The readme name that means "no readme".
inline constexpr const char *noReadme = "NOREADME";

struct SetupSettings {
    std::string productName;
    std::uint32_t spaceRequired = 0;  // divisor of the progress percentage; may be 0
    std::string destinationDirectory; // as written, DOS-style; no trailing separator
    std::string groupName;
    std::string readmeName;
};

// One subdirectory of the destination directory.
struct DirectoryEntry {
    std::string name; // no trailing separator
};

// The script's letter, upper-cased. Any other character, held as it is, and
// None act as Yes.
enum class CopyRule : char {
    None = '\0',
    ByDate = 'D',
    Never = 'N',
    Prompt = 'P',
    ByVersion = 'V',
    Yes = 'Y',
};

// Where a file goes: 0 to 2 as named, 3 + k the k-th DirectoryEntry.
enum class DestinationKind : std::int16_t {
    DestinationDirectory = 0,
    SystemDirectory = 1,
    WindowsDirectory = 2,
    FirstSubdirectory = 3,
};

struct FileEntry {
    std::string sourceName; // the key; the file's name in the source directory
    std::string description;
    CopyRule copyRule = CopyRule::None;
    std::int16_t disk = 0;
    DestinationKind destination = DestinationKind::DestinationDirectory;
};

// One Program Manager item.
struct IconEntry {
    std::string description;
    std::string commandLine; // destination directory, '/', the key
    std::string iconPath;    // destination directory, '/', the icon file; else the command line
};

struct AssociationEntry {
    std::string extension; // the key, without the dot
    std::string program;   // relative to the destination directory
};

} // namespace setup
