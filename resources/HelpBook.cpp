/*
 * Turns a command number into the address of the help page that explains it. A table pairs each
 * number with a bare page name, and one helper builds the full address from that name for topics
 * and for the two fixed pages alike. Nothing is opened or read here: callers get only an address.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"
#include "resources/QtResources.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <array>
#include <utility>

namespace resources {
namespace {

using Topic = std::pair<int, const char *>;

// The context number of a topic is the number of the command it explains.
constexpr std::array topics{
    Topic{CM_FILENEW, "file-new"},
    Topic{CM_FILEOPENTRANSLATE, "file-open-translate"},
    Topic{CM_FILEOPENVIEW, "file-open-view"},
    Topic{CM_FILECLOSE, "file-close"},
    Topic{CM_FILESAVE, "file-save"},
    Topic{CM_FILESAVEAS, "file-save-as"},
    Topic{CM_FILEPRINT, "file-print"},
    Topic{CM_FILEPRINTERSETUP, "file-print-setup"},
    Topic{CM_EXIT, "file-exit"},
    Topic{CM_EDITUNDO, "edit-undo"},
    Topic{CM_EDITCUT, "edit-cut"},
    Topic{CM_EDITCOPY, "edit-copy"},
    Topic{CM_EDITPASTE, "edit-paste-view"},
    Topic{CM_EDITPASTEMAILTO, "edit-paste-translate"},
    Topic{CM_EDITTRANSLATEALL, "edit-translate-all"},
    Topic{CM_EDITCLEAR, "edit-clear-all"},
    Topic{CM_EDITSELECTALL, "edit-select-all"},
    Topic{CM_EDITDELETE, "edit-delete"},
    Topic{CM_EDITFIND, "search-find"},
    Topic{CM_EDITREPLACE, "search-replace"},
    Topic{CM_EDITFINDNEXT, "search-next"},
    Topic{CM_CASCADECHILDREN, "window-cascade"},
    Topic{CM_TILECHILDREN, "window-tile"},
    Topic{CM_ARRANGEICONS, "window-arrange-icons"},
    Topic{CM_CLOSECHILDREN, "window-close-all"},
    Topic{CM_ALWAYSONTOP, "window-always-on-top"},
    Topic{CM_HELPCONTENTS, "help-contents"},
    Topic{CM_HELPUSING, "help-using"},
    Topic{CM_HELPABOUT, "help-about"},
    Topic{SC_SCREENSAVE, "screen-saver"},
};

// Puts the name into the fixed resource path, so "file-new" becomes
// qrc:/varnolt/help/file-new.html. Registering first means the page can be found as soon as a
// caller opens the address.
QUrl Page(const char *name)
{
    EnsureQtResources();
    return QUrl(QStringLiteral("qrc:/varnolt/help/%1.html").arg(QLatin1String(name)));
}

} // namespace

QUrl HelpContentsPage() { return Page("contents"); }

QUrl HelpOnHelpPage() { return Page("using-help"); }

std::optional<QUrl> HelpTopicPage(int contextNumber)
{
    // The table follows the menus, not the numbers, so it is searched from front to back.
    const auto found =
        std::find_if(topics.begin(), topics.end(), [&](const Topic &topic) { return topic.first == contextNumber; });
    // A number without an entry yields no address, which leaves the choice of another page to the
    // caller.
    if (found == topics.end())
        return std::nullopt;
    return Page(found->second);
}

} // namespace resources
