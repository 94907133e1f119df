#include "framework/TButtonGadget.h"

#include "framework/TWindow.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>

TButtonGadget::TButtonGadget(const QPixmap &bitmap, int commandId) : TGadget(commandId)
{
    setIcon(QIcon(bitmap));
    setIconSize(bitmap.size());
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
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
