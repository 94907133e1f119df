#pragma once
// The frame's system menu. Desktops here keep the window manager's menu to
// themselves, so the frame carries its own: a control box at the left end of
// its menu bar opens it, as Alt+Space does where the window manager lets the
// key through, and Alt+Minus, which they leave alone; while the frame is minimised
// its tray icon does where the desktop has a tray. It holds the standard
// window items, and a program may append its own. Choosing an item hands
// its number to `onCommand` as a system command.

#include <QObject>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QString;
class QSystemTrayIcon;
class QToolButton;

class TSystemMenu : public QObject {
public:
    enum Command : int {
        SC_SIZE = 0xF000,
        SC_MOVE = 0xF010,
        SC_MINIMIZE = 0xF020,
        SC_MAXIMIZE = 0xF030,
        SC_CLOSE = 0xF060,
        SC_RESTORE = 0xF120,
    };

    TSystemMenu(QMainWindow &frame, std::function<void(int)> onCommand);

    QMenu &Menu() { return *menu_; }
    QAction *AppendItem(int id, const QString &text);
    void AppendSeparator();
    // Opens the menu below the control box.
    void Popup();
    QToolButton &ControlBox() { return *controlBox_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateStandardItems();
    void ShowTrayIconWhileMinimised();

    QMainWindow &frame_;
    std::function<void(int)> onCommand_;
    QMenu *menu_;
    QToolButton *controlBox_;
    QSystemTrayIcon *tray_ = nullptr;
};
