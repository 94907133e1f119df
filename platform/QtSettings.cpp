#include "platform/QtSettings.h"

#include <QSettings>
#include <QString>

namespace platform {

void StoreNoQtSettings()
{
    // A folder below a device file can be neither made nor read, so every
    // per-user settings file Qt asks for stays empty and unwritten.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace platform
