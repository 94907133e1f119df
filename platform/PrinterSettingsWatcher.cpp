/*
 * Compares the stored printer line with the default printer's, on a timer or on demand, rewrites
 * it where they differ and then calls the callback.
 */
#include "platform/PrinterSettingsWatcher.h"

#include "platform/DefaultPrinter.h"
#include "platform/ProfileString.h"

#include <QTimer>

namespace platform {

PrinterSettingsWatcher::PrinterSettingsWatcher(Notice changed, QObject *parent, int intervalMs)
    : QObject(parent), changed_(std::move(changed))
{
    if (intervalMs > 0) {
        // The timer is a child of this object, so its ticks end with it.
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_->start(intervalMs);
    }
}

bool PrinterSettingsWatcher::Check()
{
    const std::string line = DeviceLine(DefaultPrinterNames());
    // Room for one character more than the line: a longer value differs.
    std::string current;
    GetProfileString("windows", "device", "", current, line.size() + 2);
    if (current == line)
        return false;
    // After a failed write nothing is announced, and the next check compares afresh.
    if (!WriteProfileString("windows", "device", line))
        return false;
    if (changed_)
        changed_("windows");
    return true;
}

} // namespace platform
