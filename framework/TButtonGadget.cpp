#include "framework/TButtonGadget.h"

#include "framework/TWindow.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>

namespace {

// The classic greyed picture: where the picture has ink (its dark and
// coloured parts) the shadow grey, with the highlight one pixel below and
// to the right; its white and light parts and the background vanish.
QPixmap Embossed(const QPixmap &bitmap, const QPalette &palette)
{
    const QImage picture = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage ink(picture.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) >= 128 && qGray(pixel) < 192)
                ink.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    const auto inColour = [&ink](const QColor &colour) {
        QImage tinted = ink;
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), colour);
        return tinted;
    };
    QImage result(picture.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint(1, 1), inColour(palette.color(QPalette::Light)));
    painter.drawImage(QPoint(0, 0), inColour(palette.color(QPalette::Dark)));
    painter.end();
    return QPixmap::fromImage(result);
}

} // namespace

TButtonGadget::TButtonGadget(const QPixmap &bitmap, int commandId) : TGadget(commandId)
{
    QIcon icon(bitmap);
    icon.addPixmap(Embossed(bitmap, QApplication::palette()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(bitmap.size());
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(false);
    setCheckable(false);
    setEnabled(false);
    connect(this, &QToolButton::clicked, this, &TButtonGadget::PostCommandToFrame);
}

void TButtonGadget::PostCommandToFrame()
{
    // Posted, so the application's message filter sees it as it sees menu commands.
    if (TWindow *frame = TWindow::FromWidget(window()))
        frame->PostCommand(GetId());
}

QSize TButtonGadget::sizeHint() const
{
    QSize hint = QToolButton::sizeHint();
    if (const auto *bar = qobject_cast<const QToolBar *>(parentWidget()))
        hint += iconSize() - bar->iconSize();
    return hint;
}

void TButtonGadget::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = iconSize();
    // A 3-D toolbar shows every button raised, not only the one under the
    // mouse, and pressed while pressed.
    option.state &= ~QStyle::State_AutoRaise;
    if (!(option.state & (QStyle::State_Sunken | QStyle::State_On)))
        option.state |= QStyle::State_Raised;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
