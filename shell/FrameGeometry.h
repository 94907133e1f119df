#pragma once
// Where the main frame first opens: 1/1.3 of the desktop in each direction,
// centred on it.

#include <QRect>

QRect InitialFrameRect(const QRect &desktop);
