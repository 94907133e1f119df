#include "framework/TButtonGadget.h"

#include "framework/TWindow.h"

#include <QIcon>
#include <QPixmap>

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
