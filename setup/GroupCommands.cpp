/*
 * Builds the whole command text in one string, group first, so that the items that follow in list
 * order have a group to go into.
 */
#include "setup/GroupCommands.h"

#include "platform/DdeCommands.h"

namespace setup {

std::string groupCommands(const std::string &groupName, const std::vector<IconEntry> &icons)
{
    using platform::DdeCommandArgument;
    std::string text = "[CreateGroup(" + DdeCommandArgument(groupName) + ")]";
    for (const IconEntry &icon : icons) {
        // Command A.EXE, description Demo and icon B.ICO append [AddItem(A.EXE,Demo,B.ICO)].
        text += "[AddItem(" + DdeCommandArgument(icon.commandLine) + "," + DdeCommandArgument(icon.description) + ","
                + DdeCommandArgument(icon.iconPath) + ")]";
    }
    return text;
}

} // namespace setup
