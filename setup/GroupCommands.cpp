#include "setup/GroupCommands.h"

#include "platform/DdeCommands.h"

namespace setup {

std::string
groupCommands(const std::string &groupName, const std::vector<IconEntry> &icons)
{
    using platform::DdeCommandArgument;
    std::string text = "[CreateGroup(" + DdeCommandArgument(groupName) + ")]";
    for (const IconEntry &icon : icons) {
        std::string item = "[AddItem(" + DdeCommandArgument(icon.commandLine) + ","
            + DdeCommandArgument(icon.description) + "," + DdeCommandArgument(icon.iconPath) + ")]";
        // Half a command would add an item that runs a cut path.
        if (text.size() + item.size() > commandBufferSize - 1)
            break;
        text += item;
    }
    return text;
}

} // namespace setup
