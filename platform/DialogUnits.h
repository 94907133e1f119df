#pragma once
// Dialog units, in which dialog templates place their controls: a quarter
// of the dialog font's average character width across (the average over the
// alphabet, as the system measures it), an eighth of its height down.

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace platform {

class DialogUnits {
public:
    explicit DialogUnits(const QFont &font)
    {
        const QFontMetrics metrics(font);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        baseX_ = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
        baseY_ = metrics.height();
    }

    // Rounded as the system's MulDiv rounds.
    int x(int units) const { return (units * baseX_ + 2) / 4; }
    int y(int units) const { return (units * baseY_ + 4) / 8; }
    QRect rect(int left, int top, int width, int height) const { return QRect(x(left), y(top), x(width), y(height)); }

private:
    int baseX_;
    int baseY_;
};

} // namespace platform
