/*
 * Fills a main window with one client widget, passes set-up on to it and chooses where commands
 * start.
 */
#include "framework/TFrameWindow.h"

#include "platform/WindowPlacement.h"

#include <QApplication>

TFrameWindow::TFrameWindow(const QString &title, QWidget *client) : TWindow(static_cast<QWidget &>(*this))
{
    setWindowTitle(title);
    if (client)
        SetClientWindow(client);
}

void TFrameWindow::SetClientWindow(QWidget *client)
{
    client_ = client;
    setCentralWidget(client);
}

bool TFrameWindow::SetupWindow()
{
    if (TWindow *client = TWindow::FromWidget(client_))
        return client->Create();
    return true;
}

TWindow &TFrameWindow::GetCommandTarget()
{
    // Climbs from the focus widget to the nearest TWindow inside this frame. With no focus, or
    // focus on the frame itself or outside it, the client is taken, then the frame.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == this)
            break;
        if (!isAncestorOf(w))
            break;
        if (TWindow *window = TWindow::FromWidget(w))
            return *window;
    }
    if (TWindow *client = TWindow::FromWidget(client_))
        return *client;
    return *this;
}

void TFrameWindow::SetTopmost(bool topmost) { platform::SetStaysOnTop(*this, topmost); }
