/*
 * Turns each help request into a page through one shared resolver and shows that page in the help
 * window. While a recorder is active, requests go to it instead and the window is not touched.
 */
#include "platform/WinHelp.h"

#include "platform/HelpWindow.h"

#include <QFile>
#include <QUrl>

#include <utility>

namespace platform {
namespace {

HelpResolver &Resolver()
{
    static HelpResolver resolver;
    return resolver;
}

testhook::HelpRecorder *activeRecorder = nullptr;

// A page of files or resources counts only where it is there.
std::optional<QUrl> PageFor(const HelpRequest &request)
{
    std::optional<QUrl> page = Resolver() ? Resolver()(request) : std::nullopt;
    if (!page || !page->isValid())
        return std::nullopt;
    if (page->isLocalFile() && !QFile::exists(page->toLocalFile()))
        return std::nullopt;
    // QFile knows resources by a leading colon: qrc:/a.html is looked up as :/a.html.
    if (page->scheme() == QLatin1String("qrc") && !QFile::exists(QLatin1Char(':') + page->path()))
        return std::nullopt;
    return page;
}

} // namespace

void SetHelpResolver(HelpResolver resolver) { Resolver() = std::move(resolver); }

bool WinHelp(const QWidget *owner, std::string_view helpFile, HelpCommand command, int context)
{
    // Other commands get context 0, whatever number the caller passed.
    const HelpRequest request{owner, std::string(helpFile), command, command == HelpCommand::Context ? context : 0};
    if (activeRecorder) {
        activeRecorder->requests.push_back(request);
        if (activeRecorder->accept)
            return activeRecorder->accept(request);
        return command == HelpCommand::Quit || PageFor(request).has_value();
    }
    if (command == HelpCommand::Quit) {
        // Instance(false) may give no window; Quit is accepted all the same.
        if (HelpWindow *window = HelpWindow::Instance(false))
            window->close();
        return true;
    }
    const std::optional<QUrl> page = PageFor(request);
    if (!page)
        return false;
    HelpWindow::Instance(true)->ShowPage(*page, owner);
    return true;
}

namespace testhook {

// Recorders nest: each puts back the one before it, so they must be destroyed in reverse order.
HelpRecorder::HelpRecorder() : previous_(activeRecorder) { activeRecorder = this; }
HelpRecorder::~HelpRecorder() { activeRecorder = previous_; }
HelpRecorder *activeHelpRecorder() { return activeRecorder; }

} // namespace testhook
} // namespace platform
