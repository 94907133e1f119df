#pragma once
// A top-level frame with one client window filling it. Commands sent or
// posted to the frame start their way at the window with the keyboard focus.

#include "framework/TWindow.h"

#include <QMainWindow>

class TFrameWindow : public QMainWindow, public TWindow {
public:
    explicit TFrameWindow(const QString &title, QWidget *client = nullptr);

    QWidget *GetClientWindow() const { return client_; }
    void SetClientWindow(QWidget *client);

    TWindow &GetCommandTarget() override;

    // Keeps the frame above other programs' windows, or no longer; its
    // place and size stay, and so does its native window.
    void SetTopmost(bool topmost);

protected:
    bool SetupWindow() override;

private:
    QWidget *client_ = nullptr;
};
