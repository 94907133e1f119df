/*
 * Computes the frame's opening rectangle: a 1920 wide desktop gives width 1476 and left margin
 * 222.
 */
#include "shell/FrameGeometry.h"

QRect InitialFrameRect(const QRect &desktop)
{
    const int sw = desktop.width();
    const int sh = desktop.height();
    const int w = int(sw / 1.3);
    const int h = int(sh / 1.3);
    return QRect(desktop.x() + (sw - w) / 2, desktop.y() + (sh - h) / 2, w, h);
}
