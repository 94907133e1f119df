#pragma once
// The program-group service that stands in for Program Manager: it carries
// out Program Manager's execute commands against the freedesktop menu.
//
// A group is a submenu of the applications menu: a directory entry
// $XDG_DATA_HOME/desktop-directories/progman-<group>.directory naming it,
// and a merged menu $XDG_CONFIG_HOME/menus/applications-merged/
// progman-<group>.menu that includes every desktop entry of the category
// X-Progman-<group>. An item is a desktop entry in $XDG_DATA_HOME/
// applications of that category. <group> is DesktopFileStem() of the group
// name, so any name stays inside those folders. Writing an existing group or
// item again replaces it.

#include "platform/DdeCommands.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether the service can work: the three folders exist, or can be made,
// and may be written. Program Manager counts as not running otherwise.
bool ProgramGroupsAvailable();

// One conversation with the service. Commands understood, names in any
// letter case:
// - CreateGroup(name[, group file]): makes or replaces the group and makes
//   it the current one;
// - AddItem(command line[, name[, icon path[, ...]]]): adds an item to the
//   current group. Its Exec runs the command line, a DOS path, taken
//   through NativePath() as one program path; the program need not exist.
//   Its Name is the name, else the program's file name; its Icon is
//   DesktopIconPath() of the icon path through NativePath(), else of the
//   program, and left out where that gives none. Further arguments
//   (icon index, position, directory, key) are read and ignored.
// Names and paths are escaped as desktop entries require.
class ProgramGroupSession {
public:
    // Carries out the commands in order, stopping at the first that fails;
    // true when all were carried out. A text that is not well formed
    // carries out nothing.
    bool execute(std::string_view commands);

private:
    bool createGroup(const DdeCommand &command);
    bool addItem(const DdeCommand &command);

    std::optional<std::string> group_; // the stem of the current group
};

} // namespace platform
