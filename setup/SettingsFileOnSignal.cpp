#include "setup/SettingsFileOnSignal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace setup {
namespace {

// Made before any signal can come: the handler only reads it.
char settingsFile[PATH_MAX];

// Only async-signal-safe calls. SA_RESETHAND has put the default action
// back; the signal raised here is taken as soon as the handler returns.
void removeAndEnd(int number)
{
    ::unlink(settingsFile);
    ::raise(number);
}

} // namespace

void removeSettingsFileOnSignals(const std::string &settingsPath)
{
    if (settingsPath.empty() || settingsPath.size() >= sizeof settingsFile)
        return;
    std::memcpy(settingsFile, settingsPath.c_str(), settingsPath.size() + 1);
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before { };
        if (::sigaction(number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = removeAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

} // namespace setup
