#include "setup/resources/SetupIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace setup {

QPixmap setupIconPixmap()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);

    // The disk: navy body with its write-protect corner cut off.
    QPainterPath body;
    body.moveTo(2, 4);
    body.lineTo(27, 4);
    body.lineTo(30, 7);
    body.lineTo(30, 30);
    body.lineTo(2, 30);
    body.closeSubpath();
    painter.fillPath(body, QColor(0, 0, 128));
    painter.setPen(Qt::black);
    painter.drawPath(body);

    // Metal shutter with its window, and the white label.
    painter.fillRect(QRect(9, 5, 14, 8), QColor(192, 192, 192));
    painter.fillRect(QRect(18, 6, 3, 6), QColor(0, 0, 128));
    painter.fillRect(QRect(6, 17, 20, 12), Qt::white);
    painter.setPen(QColor(128, 128, 128));
    for (int y = 20; y <= 26; y += 3)
        painter.drawLine(8, y, 23, y);

    // A green arrow pointing down into the disk.
    QPainterPath arrow;
    arrow.moveTo(13, 0);
    arrow.lineTo(19, 0);
    arrow.lineTo(19, 6);
    arrow.lineTo(23, 6);
    arrow.lineTo(16, 14);
    arrow.lineTo(9, 6);
    arrow.lineTo(13, 6);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0, 160, 0));
    painter.setPen(QColor(0, 64, 0));
    painter.drawPath(arrow);
    return pixmap;
}

QIcon setupIcon() { return QIcon(setupIconPixmap()); }

} // namespace setup
