/*
 * Turns a text of execute commands into the files of a desktop menu. A session parses the whole
 * text first, then runs its commands in order. CreateGroup writes a directory entry and a merged
 * menu and remembers the group's stem; AddItem needs that stem and writes a desktop entry into the
 * applications folder. Menu and item meet only through the category name, which both take from the
 * same helper. The stem also lasts from one execute call to the next.
 */
#include "platform/ProgramGroups.h"

#include "platform/AsciiCase.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopEntry.h"
#include "platform/Directories.h"
#include "platform/Paths.h"
#include "platform/ProgramIcon.h"

#include <unistd.h>

#include <system_error>

namespace platform {
namespace {

std::filesystem::path applicationsFolder() { return DirectoryPath(Directory::Windows) / "applications"; }
std::filesystem::path directoriesFolder() { return DirectoryPath(Directory::Windows) / "desktop-directories"; }
std::filesystem::path mergedMenusFolder()
{
    return DirectoryPath(Directory::Configuration) / "menus" / "applications-merged";
}

// Makes the folder if need be, so even asking has an effect on the disk. Success is read from the
// error code, because create_directories also returns false for a folder that already exists.
// Adding files to a folder takes both write and search permission.
bool usable(const std::filesystem::path &folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string category(const std::string &group) { return "X-Progman-" + group; }

// Only stems go into the menu, so nothing in it needs escaping.
std::string mergedMenu(const std::string &group)
{
    const std::string menu = "progman-" + group;
    return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
           "<Menu>\n"
           "  <Name>Applications</Name>\n"
           "  <Menu>\n"
           "    <Name>"
           + menu
           + "</Name>\n"
             "    <Directory>"
           + menu
           + ".directory</Directory>\n"
             "    <Include>\n"
             "      <Category>"
           + category(group)
           + "</Category>\n"
             "    </Include>\n"
             "  </Menu>\n"
             "</Menu>\n";
}

std::string fileNameOf(const std::string &path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool ProgramGroupsAvailable()
{
    return usable(applicationsFolder()) && usable(directoriesFolder()) && usable(mergedMenusFolder());
}

bool ProgramGroupSession::execute(std::string_view commands)
{
    std::optional<std::vector<DdeCommand>> parsed = ParseDdeCommands(commands);
    if (!parsed)
        return false;
    // Nothing is rolled back: files written by commands before the failing one stay, and so does
    // the group they chose. An unknown command counts as a failure.
    for (const DdeCommand &command : *parsed) {
        bool done = false;
        if (SameAsciiName(command.name, "CreateGroup"))
            done = createGroup(command);
        else if (SameAsciiName(command.name, "AddItem"))
            done = addItem(command);
        if (!done)
            return false;
    }
    return true;
}

bool ProgramGroupSession::createGroup(const DdeCommand &command)
{
    if (command.arguments.empty() || command.arguments[0].empty())
        return false;
    const std::string &name = command.arguments[0];
    const std::string group = DesktopFileStem(name);
    const std::string stem = "progman-" + group;
    if (!WriteDesktopEntry(directoriesFolder() / (stem + ".directory"),
                           {{"Type", "Directory"}, {"Name", DesktopEntryValue(name)}, {"Icon", "folder"}}))
        return false;
    if (!WriteFileAtomically((mergedMenusFolder() / (stem + ".menu")).string(), mergedMenu(group), nullptr))
        return false;
    // Set only once both files are written, so a failed CreateGroup leaves the earlier group
    // current.
    group_ = group;
    return true;
}

bool ProgramGroupSession::addItem(const DdeCommand &command)
{
    if (!group_ || command.arguments.empty() || command.arguments[0].empty())
        return false;
    const std::string &commandLine = command.arguments[0];
    const std::string program = NativePath(commandLine);
    // A missing name and an empty one are treated alike: "/w/GAME.EXE" then gives "GAME.EXE". The
    // icon below falls back to the program in the same way.
    std::string name = command.arguments.size() > 1 ? command.arguments[1] : std::string();
    if (name.empty())
        name = fileNameOf(program);
    std::string icon = command.arguments.size() > 2 ? command.arguments[2] : std::string();
    const std::optional<std::string> image = DesktopIconPath(icon.empty() ? program : NativePath(icon));

    // The path is passed as a single list element, so blanks in it do not split it into arguments.
    std::optional<std::string> exec = DesktopEntryExec({program});
    if (!exec)
        return false;
    // The same program under the same name in a group is one item.
    const std::string item = DesktopFileStem(name + '\0' + commandLine);
    // The zero byte between name and command line keeps pairs such as "ab", "c" and "a", "bc" from
    // giving the same text. The group's stem in the file name keeps equal items of different
    // groups apart.
    const std::string file = "progman-" + *group_ + "-" + item + ".desktop";
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Type", "Application"}, {"Name", DesktopEntryValue(name)}, {"Exec", *exec}};
    if (image)
        keys.emplace_back("Icon", DesktopEntryValue(*image));
    // The semicolon ends the value because desktop entries write categories as a list.
    keys.emplace_back("Categories", category(*group_) + ";");
    return WriteDesktopEntry(applicationsFolder() / file, keys);
}

} // namespace platform
