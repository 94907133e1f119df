#pragma once
// Keeps the [windows] device value of the system settings file current with
// the print system's default printer, and announces each change of it as a
// settings-changed notice for the section "windows".

#include <QObject>

#include <functional>
#include <string>

class QTimer;

namespace platform {

class PrinterSettingsWatcher : public QObject {
public:
    using Notice = std::function<void(const std::string &section)>;

    // Looks again every `intervalMs`; 0 looks only when Check is called.
    PrinterSettingsWatcher(Notice changed, QObject *parent, int intervalMs = 5000);

    // Writes the device value when it differs from the default printer's,
    // and then announces it. Returns whether it did.
    bool Check();

private:
    Notice changed_;
    QTimer *timer_ = nullptr;
};

} // namespace platform
