/*
 * Joins the menus, keys, toolbars, status bar and document windows of an MDI program into one flow
 * of commands. Menu items and accelerators post a command number to the frame; before that,
 * RouteCommandEnable asks the path starting at GetCommandTarget whether the command may run.
 * System commands, dropped files and menu openings go out through RouteEvent instead. Event
 * filters on the menus, the menu bar and the document windows keep the hint text and the caption
 * up to date. The document area may be null, and the methods that use it check for that.
 */
#include "framework/TDecoratedMDIFrame.h"

#include "framework/TDropFilesArgs.h"

#include "framework/TSystemMenu.h"

#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/Events.h"
#include "framework/MenuItemState.h"
#include "framework/TApplication.h"
#include "framework/TControlBar.h"
#include "framework/TMDIChild.h"
#include "framework/TMDIClient.h"
#include "framework/TMenuDescriptor.h"
#include "framework/TSelectWindowDialog.h"
#include "framework/TStatusBar.h"
#include "platform/X11Windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QDropEvent>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStatusBar>
#include <QToolBar>

// clang-format off
DEFINE_RESPONSE_TABLE(TDecoratedMDIFrame, TFrameWindow,
    EvCommand(CM_EXIT, &TDecoratedMDIFrame::CmExit),
    EvCommand(32001, &TDecoratedMDIFrame::CmActivateChild<1>),
    EvCommand(32002, &TDecoratedMDIFrame::CmActivateChild<2>),
    EvCommand(32003, &TDecoratedMDIFrame::CmActivateChild<3>),
    EvCommand(32004, &TDecoratedMDIFrame::CmActivateChild<4>),
    EvCommand(32005, &TDecoratedMDIFrame::CmActivateChild<5>),
    EvCommand(32006, &TDecoratedMDIFrame::CmActivateChild<6>),
    EvCommand(32007, &TDecoratedMDIFrame::CmActivateChild<7>),
    EvCommand(32008, &TDecoratedMDIFrame::CmActivateChild<8>),
    EvCommand(32009, &TDecoratedMDIFrame::CmActivateChild<9>),
    EvCommand(TDecoratedMDIFrame::MoreWindowsId, &TDecoratedMDIFrame::CmMoreWindows))
// clang-format on

TDecoratedMDIFrame::TDecoratedMDIFrame(const QString &title, TMDIClient *client, bool trackMenuSelection)
    : TFrameWindow(title, client), mdiClient_(client), caption_(title), trackMenuSelection_(trackMenuSelection)
{
    if (client) {
        // Activation is the second chance to watch a child, for one that the ChildAdded filter
        // could not recognise; it also changes whose title the caption may carry.
        connect(client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *child) {
            WatchChild(child);
            UpdateCaption();
        });
        // QMdiArea makes its subwindows children of the viewport, not of itself, so ChildAdded has
        // to be watched there.
        client->viewport()->installEventFilter(this);
    }
    GetSystemMenu(); // its control box belongs to the first frame shown
}

TDecoratedMDIFrame::~TDecoratedMDIFrame()
{
    // The hint and enabling hooks must not reach a frame half destroyed.
    if (mdiClient_) {
        mdiClient_->viewport()->removeEventFilter(this);
        disconnect(mdiClient_, nullptr, this, nullptr);
    }
}

void TDecoratedMDIFrame::SetCaption(const QString &title)
{
    caption_ = title;
    UpdateCaption();
}

QString TDecoratedMDIFrame::DesiredCaption() const
{
    // currentSubWindow still names the child while another application is active, where
    // activeSubWindow gives null; the document title therefore stays in the caption. A frame
    // titled "Editor" with "notes" maximised reads "Editor - [notes]".
    QMdiSubWindow *child = mdiClient_ ? mdiClient_->currentSubWindow() : nullptr;
    if (child && child->isMaximized() && !child->windowTitle().isEmpty())
        return caption_ + QStringLiteral(" - [") + child->windowTitle() + QStringLiteral("]");
    return caption_;
}

void TDecoratedMDIFrame::UpdateCaption()
{
    const QString caption = DesiredCaption();
    if (windowTitle() == caption)
        return;
    // setWindowTitle sends WindowTitleChange into event() before it returns; the flag marks that
    // change as the frame's own, so it is not corrected again.
    settingCaption_ = true;
    setWindowTitle(caption);
    settingCaption_ = false;
}

void TDecoratedMDIFrame::WatchChild(QMdiSubWindow *child)
{
    if (child)
        child->installEventFilter(this); // installing twice keeps one filter
}

bool TDecoratedMDIFrame::event(QEvent *event)
{
    // The base class goes first, so the correction below comes after its handling of the title
    // change.
    const bool result = TFrameWindow::event(event);
    // QMdiArea writes a maximised window's title into the frame's caption
    // on its own terms; ours is the one that stays.
    if (event->type() == QEvent::WindowTitleChange && !settingCaption_)
        UpdateCaption();
    return result;
}

bool TDecoratedMDIFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child announced while its constructor is still running is not yet a QMdiSubWindow to
        // the cast; WatchChild ignores the null and the activation signal catches up later.
        if (mdiClient_ && watched == mdiClient_->viewport())
            WatchChild(qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()));
        break;
    case QEvent::WindowStateChange:
    case QEvent::WindowTitleChange:
    case QEvent::Hide:
        // Maximising, restoring, renaming or hiding a child can each change what DesiredCaption
        // returns. UpdateCaption sets nothing when the text is the same.
        if (qobject_cast<QMdiSubWindow *>(watched))
            UpdateCaption();
        break;
    case QEvent::FocusOut:
        // A menu opening takes the focus for a while; the menus are left
        // when the bar loses it for any other reason.
        if (watched == menuBar() && trackMenuSelection_
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            SetHintCommand(NoHint);
        break;
    case QEvent::MouseMove:
        // Highlighting follows the mouse onto greyed items and separators,
        // which Qt's own hover signal leaves out.
        if (auto *menu = qobject_cast<QMenu *>(watched); menu && trackMenuSelection_) {
            QAction *action = menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // Over a spot without an item, such as the menu's margin, the last hint stays.
            if (action)
                ShowMenuHint(action);
        }
        break;
    default:
        break;
    }
    return TFrameWindow::eventFilter(watched, event);
}

void TDecoratedMDIFrame::AssignMenu(const resources::MenuDescriptor &descriptor)
{
    // RebuildWindowList deletes the actions it finds here, so pointers into the old menus must be
    // dropped before new ones are built.
    windowList_.clear();
    TMenuDescriptor(descriptor).Build(*menuBar());
    for (QAction *title : menuBar()->actions())
        if (QMenu *menu = title->menu())
            ConnectMenu(*menu, true);
    // Leaving the menus by keyboard (Esc, Esc; Alt, Alt) closes no menu of
    // its own: the bar gives the focus back.
    menuBar()->installEventFilter(this);
    // A title highlighted with the keyboard (Alt, then the arrows) before
    // its menu opens.
    connect(menuBar(), &QMenuBar::hovered, this, [this](QAction *title) {
        if (trackMenuSelection_ && title && title->menu())
            ShowMenuTitleHint(*title->menu());
    });
}

// Wires a menu and, by recursion, its submenus. Call it once for a menu: the connections are
// lambdas, which Qt does not recognise as duplicates, so a second call would post each command
// twice. topLevel is true just for menus opened from the bar; a submenu's title gets its hint as a
// highlighted item of the menu around it.
void TDecoratedMDIFrame::ConnectMenu(QMenu &menu, bool topLevel)
{
    menu.installEventFilter(this);
    // The order matters. The window list is rebuilt first, so its new items are already in the
    // menu when the enabling walks it, and TInitMenuArgs is routed last, so a handler can still
    // change what the enabling has set.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu, topLevel] {
        if (topLevel && trackMenuSelection_)
            ShowMenuTitleHint(menu);
        if (IsWindowMenu(menu))
            RebuildWindowList(menu);
        EnableMenuItems(menu);
        TInitMenuArgs args{&menu};
        RouteEvent(*this, args);
    });
    connect(&menu, &QMenu::aboutToHide, this, [this] {
        if (trackMenuSelection_)
            SetHintCommand(NoHint);
    });
    connect(&menu, &QMenu::hovered, this, [this](QAction *action) {
        if (trackMenuSelection_)
            ShowMenuHint(action);
    });
    for (QAction *action : menu.actions()) {
        if (QMenu *inner = action->menu()) {
            ConnectMenu(*inner, false);
        } else if (const int id = TMenuDescriptor::CommandOf(action)) {
            LeaveCheckToHandler(*action);
            // The number is captured by value, and the command is posted rather than run, so the
            // handler starts from the event queue and not from inside the menu's signal.
            connect(action, &QAction::triggered, this, [this, id] { PostCommand(id); });
        }
    }
}

void TDecoratedMDIFrame::EnableMenuItems(QMenu &menu)
{
    // The target is found once, so the whole menu is judged from the same starting point. Items
    // whose command number is 0 are passed over and keep their state.
    TWindow &target = GetCommandTarget();
    for (QAction *action : menu.actions())
        if (const int id = TMenuDescriptor::CommandOf(action))
            action->setEnabled(RouteCommandEnable(target, id).IsEnabled());
}

namespace {

// The command whose number, less one, gives a menu title's hint: the
// menu's first item, or that of the menu the first item opens.
int FirstCommand(const QMenu &menu)
{
    // The result 0 stands for no command: an empty menu, or a first item without a number.
    const QList<QAction *> actions = menu.actions();
    if (actions.isEmpty())
        return 0;
    if (const QMenu *inner = actions.front()->menu())
        return FirstCommand(*inner);
    return TMenuDescriptor::CommandOf(actions.front());
}

} // namespace

void TDecoratedMDIFrame::ShowMenuTitleHint(QMenu &menu)
{
    const int first = FirstCommand(menu);
    // A menu whose first item has command 101 shows string 100; a menu without a first command
    // clears the hint.
    SetHintCommand(first > 0 ? first - 1 : NoHint);
}

void TDecoratedMDIFrame::ShowMenuHint(QAction *action)
{
    if (!action || action->isSeparator())
        SetHintCommand(NoHint);
    else if (QMenu *inner = action->menu())
        ShowMenuTitleHint(*inner);
    else
        SetHintCommand(TMenuDescriptor::CommandOf(action));
}

// Searches with a stack instead of recursion. The last title is taken off first and its submenus
// before the other titles, so if two menus hold the same command, the item under the title further
// along the bar is the one returned.
QAction *TDecoratedMDIFrame::FindMenuItem(int id) const
{
    std::vector<const QMenu *> menus;
    for (QAction *title : menuBar()->actions())
        if (title->menu())
            menus.push_back(title->menu());
    while (!menus.empty()) {
        const QMenu *menu = menus.back();
        menus.pop_back();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            else if (TMenuDescriptor::CommandOf(action) == id)
                return action;
        }
    }
    return nullptr;
}

bool TDecoratedMDIFrame::IsWindowMenu(const QMenu &menu) const
{
    // The menu is known by its commands, so its title may be in any language. Submenus are not
    // searched; each is tested when it opens itself.
    for (QAction *action : menu.actions())
        switch (TMenuDescriptor::CommandOf(action)) {
        case CM_CASCADECHILDREN:
        case CM_TILECHILDREN:
        case CM_ARRANGEICONS:
            return true;
        default:
            break;
        }
    return false;
}

void TDecoratedMDIFrame::RebuildWindowList(QMenu &menu)
{
    // Each old entry leaves the menu before it is deleted, and the list is emptied before the
    // early returns, so with no documents open the menu ends without a stray separator.
    for (QAction *action : windowList_) {
        menu.removeAction(action);
        delete action;
    }
    windowList_.clear();
    if (!mdiClient_)
        return;
    const std::vector<TMDIChild *> children = mdiClient_->GetChildren();
    if (children.empty())
        return;
    windowList_.push_back(menu.addSeparator());
    QMdiSubWindow *active = mdiClient_->currentSubWindow();
    // number counts from 1 and the vector from 0. With twelve documents the loop lists nine, and
    // the "More Windows..." item below stands for the rest.
    for (int number = 1; number <= int(children.size()) && number <= MaxListedChildren; ++number) {
        TMDIChild *child = children[std::size_t(number - 1)];
        // The number is the item's letter; an '&' of the title is shown as
        // written, and a tab, which would set the rest apart as the item's
        // key, as a blank.
        const QString title = QString::fromStdString(child->GetWindowTitle())
                                  .replace(QLatin1Char('&'), QStringLiteral("&&"))
                                  .replace(QLatin1Char('\t'), QLatin1Char(' '));
        // The title is filled in last, so a "%1" or "%2" inside it is not taken for a placeholder.
        QAction *action = menu.addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        // The third document gets 32001 + 3 - 1 = 32003, which the response table sends to
        // CmActivateChild<3>. FirstChildId, MaxListedChildren and that table have to change
        // together.
        const int id = FirstChildId + number - 1;
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(child == active);
        connect(action, &QAction::triggered, this, [this, id] { PostCommand(id); });
        windowList_.push_back(action);
    }
    if (int(children.size()) > MaxListedChildren) {
        QAction *more = menu.addAction(tr("&More Windows..."));
        more->setData(MoreWindowsId);
        connect(more, &QAction::triggered, this, [this] { PostCommand(MoreWindowsId); });
        windowList_.push_back(more);
    }
}

void TDecoratedMDIFrame::CmMoreWindows()
{
    if (!mdiClient_)
        return;
    const std::vector<TMDIChild *> children = mdiClient_->GetChildren();
    QStringList titles;
    // Stays -1 when none of the listed children is the current one.
    int active = -1;
    for (TMDIChild *child : children) {
        if (child == mdiClient_->currentSubWindow())
            active = int(titles.size());
        titles.push_back(QString::fromStdString(child->GetWindowTitle()));
    }
    const int chosen = TSelectWindowDialog::Execute(this, titles, active);
    // A negative result means nothing was chosen. The chooser counts from 0 and
    // ActivateListedChild from 1, hence the added one.
    if (chosen >= 0)
        ActivateListedChild(chosen + 1);
}

void TDecoratedMDIFrame::ActivateListedChild(int number)
{
    if (!mdiClient_)
        return;
    const std::vector<TMDIChild *> children = mdiClient_->GetChildren();
    // The command was posted, so documents may have closed since the menu was built; the number is
    // checked against the list as it is now.
    if (number < 1 || number > int(children.size()))
        return;
    TMDIChild *child = children[std::size_t(number - 1)];
    // Activation alone would leave a minimised document an icon.
    if (child->isMinimized())
        child->showNormal();
    mdiClient_->setActiveSubWindow(child);
}

void TDecoratedMDIFrame::SetAcceleratorTable(std::span<const resources::Accelerator> table)
{
    accelerators_ = TAccelerators(table);
}

void TDecoratedMDIFrame::SetIcon(const QIcon &icon) { setWindowIcon(icon); }

void TDecoratedMDIFrame::SetBkgndColor(const QColor &color)
{
    if (mdiClient_)
        mdiClient_->setBackground(color);
}

QColor TDecoratedMDIFrame::ApplicationWorkspaceColor() { return QApplication::palette().color(QPalette::Dark); }

void TDecoratedMDIFrame::Insert(QWidget &decoration, Location where)
{
    const Qt::ToolBarArea area = where == Location::Top ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
    if (auto *status = qobject_cast<QStatusBar *>(&decoration)) {
        setStatusBar(status);
        // A plain QStatusBar is docked too but leaves statusBar_ null; hints, key indicators and
        // idle work then pass it by.
        statusBar_ = dynamic_cast<TStatusBar *>(status);
    } else if (auto *bar = qobject_cast<QToolBar *>(&decoration)) {
        addToolBar(area, bar);
        // Only a TControlBar is remembered for command enabling at idle; other tool bars are just
        // docked.
        if (auto *controlBar = dynamic_cast<TControlBar *>(bar))
            controlBars_.push_back(controlBar);
    } else {
        // QMainWindow docks tool bars, not arbitrary widgets, at its edges, so any other widget
        // gets one as its carrier.
        auto *holder = new QToolBar(this);
        holder->setMovable(false);
        holder->setFloatable(false);
        holder->addWidget(&decoration);
        addToolBar(area, holder);
    }
}

void TDecoratedMDIFrame::SetHintText(const QString &text)
{
    if (statusBar_)
        statusBar_->SetHintText(text.left(MaxHintLength));
}

// Each path ends in SetHintText, so a command without a string clears the previous hint instead of
// leaving it. Numbers 32001 to 32010 are the document list and its "More Windows..." item.
void TDecoratedMDIFrame::SetHintCommand(int id)
{
    // The document list of the Window menu has no hints.
    if (id == NoHint || (id > FirstChildId - 1 && id <= MoreWindowsId) || !strings_) {
        SetHintText(QString());
        return;
    }
    const std::optional<std::string_view> hint = strings_(id);
    // The length is passed along because a string_view need not end in a zero byte.
    SetHintText(hint ? QString::fromUtf8(hint->data(), qsizetype(hint->size())) : QString());
}

TWindow &TDecoratedMDIFrame::GetCommandTarget()
{
    TMDIChild *active = mdiClient_ ? mdiClient_->GetActiveMDIChild() : nullptr;
    if (active) {
        // Climbs from the focused widget to the nearest TWindow. Focus outside the active
        // document, for instance in another window, ends the climb at once, and the command goes
        // to the document's own editor.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (w != active && !active->isAncestorOf(w))
                break;
            if (TWindow *window = TWindow::FromWidget(w))
                return *window;
        }
        if (TWindow *editor = TWindow::FromWidget(active->widget()))
            return *editor;
        return *active;
    }
    if (mdiClient_)
        return *mdiClient_;
    return *this;
}

// The fixed keys are tested before an accelerator's command is posted, so they win over a table
// entry with the same combination. An event that is not swallowed goes on to its receiver.
bool TDecoratedMDIFrame::PreProcessMsg(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(receiver);
    const bool inFrame = widget && widget->window() == this;
    // An accelerator's key becomes its command before anything else sees
    // it, so it changes no key mode (Alt+Insert is not Insert).
    const std::optional<int> command = inFrame ? accelerators_.Match(key) : std::nullopt;
    if (statusBar_ && !command)
        statusBar_->PreProcessKey(key);
    // Keys pressed in other windows, such as dialogs, go no further: they have reached the key
    // indicators but trigger no command.
    if (!inFrame)
        return false;
    // Qt marks keypad keys with a modifier of their own; without removing it, Alt with the
    // keypad's minus would not compare equal to plain Alt.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        close(); // the system's close key
        return true;
    }
    // Window managers take Alt+Space for their own menu; Alt+Minus they leave to us.
    if ((key.key() == Qt::Key_Space || key.key() == Qt::Key_Minus) && modifiers == Qt::AltModifier) {
        GetSystemMenu().Popup();
        return true;
    }
    if (DocumentKey(key.key(), modifiers))
        return true;
    if (!command)
        return false;
    // As with a menu opened, the item's enabling decides first; a greyed
    // item's key does nothing.
    if (QAction *item = FindMenuItem(*command)) {
        // The item may not have been shown since the program's state last changed, so its enabling
        // is asked afresh rather than read from the item.
        const bool enabled = RouteCommandEnable(GetCommandTarget(), *command).IsEnabled();
        item->setEnabled(enabled);
        // Swallowed although nothing runs, so the key does not reach the editor as ordinary input.
        if (!enabled)
            return true;
    }
    // An accelerator without a menu item comes here without being asked about enabling.
    PostCommand(*command);
    return true;
}

bool TDecoratedMDIFrame::DocumentKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!mdiClient_)
        return false;
    // The system's keys of document windows, whichever keys Qt gives them
    // on this desktop.
    if (key == Qt::Key_F6 && modifiers == Qt::ControlModifier) {
        mdiClient_->activateNextSubWindow();
    } else if (key == Qt::Key_F6 && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        mdiClient_->activatePreviousSubWindow();
    } else if (key == Qt::Key_F4 && modifiers == Qt::ControlModifier) {
        // With no document active the key does nothing but still counts as used.
        if (TMDIChild *active = mdiClient_->GetActiveMDIChild())
            active->close(); // asks first, as its close box does
    } else {
        // False lets the key go on to the accelerators.
        return false;
    }
    return true;
}

void TDecoratedMDIFrame::IdleAction()
{
    // One target serves all bars, so buttons with the same command agree with each other.
    TWindow &target = GetCommandTarget();
    for (TControlBar *bar : controlBars_)
        bar->CommandEnable(target);
    if (statusBar_)
        statusBar_->IdleAction();
}

void TDecoratedMDIFrame::CmExit() { close(); }

TSystemMenu &TDecoratedMDIFrame::GetSystemMenu()
{
    // Made on the first call, which the constructor makes; later calls return the same menu and
    // add no connections.
    if (!systemMenu_) {
        systemMenu_ = new TSystemMenu(*this, [this](int command) { SysCommand(command); });
        QMenu &menu = systemMenu_->Menu();
        // Unlike the menus of the bar, this one gets no command enabling when it opens; handlers
        // of TInitMenuArgs adjust its items.
        connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
            TInitMenuArgs args{&menu};
            RouteEvent(*this, args);
        });
        connect(&menu, &QMenu::hovered, this, [this](QAction *action) {
            if (trackMenuSelection_)
                ShowMenuHint(action);
        });
        connect(&menu, &QMenu::aboutToHide, this, [this] {
            if (trackMenuSelection_)
                SetHintCommand(NoHint);
        });
    }
    return *systemMenu_;
}

void TDecoratedMDIFrame::SysCommand(int command)
{
    TSysCommandArgs args{command};
    // A handler on the path that takes the command replaces the standard work entirely.
    if (!RouteEvent(*this, args))
        DefaultSysCommand(command);
}

void TDecoratedMDIFrame::DefaultSysCommand(int command)
{
    // The low four bits are masked off before the comparison: 0xF012 is treated as 0xF010.
    switch (command & 0xFFF0) {
    case TSystemMenu::SC_RESTORE:
        showNormal();
        break;
    case TSystemMenu::SC_MINIMIZE:
        showMinimized();
        break;
    case TSystemMenu::SC_MAXIMIZE:
        showMaximized();
        break;
    case TSystemMenu::SC_CLOSE:
        close();
        break;
    // Chosen from the menu, Move and Size follow the arrow keys; Qt's own
    // requests follow a mouse button that is not held.
    case TSystemMenu::SC_MOVE:
        // Before the native window exists there is no handle and nothing happens. Qt's own move is
        // used only if the keyboard request returns false.
        if (QWindow *window = windowHandle();
            window && !platform::x11::StartKeyboardMoveResize(*this, platform::x11::KeyboardMoveResize::Move))
            window->startSystemMove();
        break;
    case TSystemMenu::SC_SIZE:
        if (QWindow *window = windowHandle();
            window && !platform::x11::StartKeyboardMoveResize(*this, platform::x11::KeyboardMoveResize::Size))
            window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    default:
        break;
    }
}

void TDecoratedMDIFrame::DragAcceptFiles(bool accept) { setAcceptDrops(accept); }

void TDecoratedMDIFrame::dragEnterEvent(QDragEnterEvent *event)
{
    // Without acceptance here Qt delivers no drop, so a drag that carries no file paths is turned
    // away at the edge.
    if (!TDropFilesArgs::FromMimeData(event->mimeData()).paths.empty())
        event->acceptProposedAction();
}

void TDecoratedMDIFrame::dropEvent(QDropEvent *event)
{
    TDropFilesArgs args = TDropFilesArgs::FromMimeData(event->mimeData());
    if (args.paths.empty())
        return;
    // Accepted before routing, so the source sees a completed drop whether or not a handler takes
    // the files.
    event->acceptProposedAction();
    RouteEvent(*this, args);
}

// Alt+F4, CmExit and the system menu's Close all call close() and so arrive here, where the
// closing can still be refused.
void TDecoratedMDIFrame::closeEvent(QCloseEvent *event)
{
    TApplication *app = TApplication::Current();
    const bool isMain = app && app->GetMainWindow() == this;
    // For the main window the application is asked in the frame's place; without an application
    // object the frame answers for itself.
    if (!(isMain ? app->CanClose() : CanClose())) {
        event->ignore();
        return;
    }
    event->accept();
    // Only the main window's closing ends the program; another frame just closes.
    if (isMain)
        app->PostQuitMessage(0);
}
