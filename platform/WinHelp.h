#pragma once
// Requests to the help viewer, as a program makes them of "varnolt.hlp":
// its contents, help on using help, the topic of a context number, quit.
//
// The viewer is our own help window. Which page a request shows is the
// resolver's answer; a request for which it has none is refused.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QUrl;
class QWidget;

namespace platform {

enum class HelpCommand {
    Contents,
    HelpOnHelp,
    Context,
    Quit
};

struct HelpRequest {
    const QWidget *owner = nullptr;
    std::string helpFile;
    HelpCommand command = HelpCommand::Contents;
    int context = 0; // the context number of a Context request
};

// The page that shows a request, or nothing where there is none.
using HelpResolver = std::function<std::optional<QUrl>(const HelpRequest &)>;

// The resolver of all later requests; without one, every page request is refused.
void SetHelpResolver(HelpResolver resolver);

// Shows the page asked for in the help window, or for Quit closes the
// window. Returns whether the request was accepted: false when no page
// exists for it; Quit is always accepted.
bool WinHelp(const QWidget *owner, std::string_view helpFile, HelpCommand command, int context = 0);

namespace testhook {

// While one exists, requests are recorded instead of shown; `accept` decides
// the answer, else it is whether the resolver has a page (always for Quit).
class HelpRecorder {
public:
    HelpRecorder();
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder &) = delete;
    HelpRecorder &operator=(const HelpRecorder &) = delete;

    std::vector<HelpRequest> requests;
    std::function<bool(const HelpRequest &)> accept;

private:
    HelpRecorder *previous_;
};

HelpRecorder *activeHelpRecorder();

} // namespace testhook
} // namespace platform
