/*
 * Pairs each push on Qt's override cursor stack with one pop, counting the live objects for
 * IsShown.
 */
#include "platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {
int depth = 0;
}

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++depth;
}

BusyCursor::~BusyCursor()
{
    --depth;
    QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::IsShown() { return depth > 0; }

} // namespace platform
