/*
 * Registers the function that translates a help request into a page of the program's help book.
 * Requests for another help file, and Quit, which has no page to show, yield no URL.
 */
#include "shell/HelpBook.h"

#include "platform/WinHelp.h"
#include "resources/Resources.h"

#include <QUrl>

void InstallHelpBook()
{
    platform::SetHelpResolver([](const platform::HelpRequest &request) -> std::optional<QUrl> {
        if (request.helpFile != "varnolt.hlp")
            return std::nullopt;
        switch (request.command) {
        case platform::HelpCommand::Contents:
            return resources::HelpContentsPage();
        case platform::HelpCommand::HelpOnHelp:
            return resources::HelpOnHelpPage();
        case platform::HelpCommand::Context:
            return resources::HelpTopicPage(request.context);
        case platform::HelpCommand::Quit:
            break;
        }
        return std::nullopt;
    });
}
