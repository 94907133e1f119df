/*
 * Builds a menu whose items carry command numbers and reports the chosen number through one
 * callback. The control box and the tray icon share that one menu, whose standard items are
 * enabled or disabled from the frame's state just before it shows. An event filter on the frame
 * keeps the control box's icon current and shows or hides the tray icon. Menu choices reach the
 * callback through the event queue, while a tray click calls it directly.
 */
#include "framework/TSystemMenu.h"

#include "framework/MenuItemState.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

TSystemMenu::TSystemMenu(QMainWindow &frame, std::function<void(int)> onCommand)
    : QObject(&frame),
      frame_(frame),
      onCommand_(std::move(onCommand)),
      menu_(new QMenu(&frame)),
      controlBox_(new QToolButton(frame.menuBar()))
{
    // An entry with null text stands for a separator.
    const struct {
        int id;
        const char *text;
    } standard[] = {
        {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"},           {SC_MINIMIZE, "Mi&nimize"},
        {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},       {SC_CLOSE, "&Close\tAlt+F4"},
    };
    for (const auto &item : standard) {
        if (item.text)
            AppendItem(item.id, QString::fromLatin1(item.text));
        else
            AppendSeparator();
    }
    connect(menu_, &QMenu::aboutToShow, this, &TSystemMenu::UpdateStandardItems);

    controlBox_->setIcon(frame.windowIcon());
    controlBox_->setAutoRaise(true);
    // Without this a click would take the keyboard focus from the window being worked in.
    controlBox_->setFocusPolicy(Qt::NoFocus);
    controlBox_->setToolTip(QStringLiteral("System menu (Alt+Space, Alt+Minus)"));
    controlBox_->setAccessibleName(QStringLiteral("System menu"));
    connect(controlBox_, &QToolButton::clicked, this, &TSystemMenu::Popup);
    frame.menuBar()->setCornerWidget(controlBox_, Qt::TopLeftCorner);
    // A corner widget is not shown by being set, and a frame already on
    // screen does not show its new children by itself.
    controlBox_->show();
    frame.installEventFilter(this);
}

// The number is also stored as the item's data, by which UpdateStandardItems finds the standard
// items. An added item that reuses one of their numbers is enabled and disabled with them.
QAction *TSystemMenu::AppendItem(int id, const QString &text)
{
    QAction *item = menu_->addAction(text);
    item->setData(id);
    LeaveCheckToHandler(*item);
    // Queued, so that the menu has closed before the command runs.
    connect(item, &QAction::triggered, this, [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { onCommand_(id); }, Qt::QueuedConnection);
    });
    return item;
}

void TSystemMenu::AppendSeparator() { menu_->addSeparator(); }

void TSystemMenu::Popup() { menu_->popup(controlBox_->mapToGlobal(QPoint(0, controlBox_->height()))); }

// A frame minimised while maximised can report both states, and then Restore is enabled while
// Move, Size, Minimize and Maximize are not. Separators carry no data, which reads as 0 and falls
// to the default, as do Close and items with other numbers.
void TSystemMenu::UpdateStandardItems()
{
    const bool minimised = frame_.isMinimized();
    const bool maximised = frame_.isMaximized();
    const bool normal = !minimised && !maximised;
    for (QAction *item : menu_->actions()) {
        switch (item->data().toInt()) {
        case SC_RESTORE:
            item->setEnabled(!normal);
            break;
        case SC_MOVE:
        case SC_SIZE:
            item->setEnabled(normal);
            break;
        case SC_MINIMIZE:
            item->setEnabled(!minimised);
            break;
        case SC_MAXIMIZE:
            item->setEnabled(!maximised);
            break;
        default:
            break;
        }
    }
}

// The filter only watches: the event goes on to the frame as usual.
bool TSystemMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &frame_) {
        if (event->type() == QEvent::WindowIconChange)
            controlBox_->setIcon(frame_.windowIcon());
        else if (event->type() == QEvent::WindowStateChange)
            ShowTrayIconWhileMinimised();
    }
    return QObject::eventFilter(watched, event);
}

void TSystemMenu::ShowTrayIconWhileMinimised()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The icon is made once, at the first state change that finds a tray, and afterwards only
    // shown or hidden.
    if (!tray_) {
        tray_ = new QSystemTrayIcon(frame_.windowIcon(), this);
        tray_->setContextMenu(menu_);
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                onCommand_(SC_RESTORE);
        });
    }
    tray_->setVisible(frame_.isMinimized());
}
