/*
 * Loads icons, bitmaps and the help cursor from the compiled-in pictures, building each path from
 * a kind and a number and giving a fallback when there is no picture.
 */
#include "resources/Resources.h"

#include "resources/QtResources.h"

#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace resources {
namespace {

// Icon 1001 becomes ":/varnolt/images/icon-1001.png".
QString ImagePath(const char *kind, int id)
{
    return QStringLiteral(":/varnolt/images/%1-%2.png").arg(QLatin1String(kind)).arg(id);
}

// The arrow's tip.
constexpr int HelpCursorHotX = 0;
constexpr int HelpCursorHotY = 0;

} // namespace

QIcon LoadIcon(int id)
{
    EnsureQtResources();
    const QString path = ImagePath("icon", id);
    // A QIcon made from a missing file's name is not null, so the file is checked first.
    if (!QFile::exists(path))
        return QIcon();
    return QIcon(path);
}

QPixmap LoadBitmap(int id)
{
    EnsureQtResources();
    const QString path = ImagePath("bitmap", id);
    if (!QFile::exists(path))
        return QPixmap();
    return QPixmap(path);
}

QCursor LoadCursor(int id)
{
    EnsureQtResources();
    const QString path = ImagePath("cursor", id);
    // The hot spot fits only the help cursor; other numbers get the arrow.
    if (id != HelpCursor || !QFile::exists(path))
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap(path), HelpCursorHotX, HelpCursorHotY);
}

} // namespace resources
