// The application's message filter: F1 and Shift+F1 help, and the context
// help mode in which the next command asks for its help topic instead of
// running.

#include "shell/mailtoApp.h"

#include "framework/TCommandEvent.h"
#include "framework/TDecoratedMDIFrame.h"
#include "platform/WinHelp.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {
constexpr std::string_view HelpFile = "varnolt.hlp";
}

bool mailtoApp::ProcessAppMsg(QObject *receiver, QEvent *event)
{
    if (FilterHelpKeys(receiver, event))
        return true;
    return TApplication::ProcessAppMsg(receiver, event);
}

bool mailtoApp::IsInFrame(QObject *receiver) const
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    TDecoratedMDIFrame *frame = GetFrame();
    if (!widget || !frame)
        return false;
    // The frame's menus are windows of their own; dialogs it opens are not the frame.
    QWidget *window = widget->window();
    if (window == frame)
        return true;
    auto *menu = qobject_cast<QMenu *>(window);
    return menu && menu->parentWidget() && menu->parentWidget()->window() == frame;
}

// While the mode is on, the help cursor shows over the frame, however the
// mode began: after F1 on a menu with no item that can be chosen, it is the
// only sign that the next command will ask for its help.
void mailtoApp::StartContextHelpMode()
{
    ContextHelpMode = true;
    if (!HelpCursor) {
        HelpCursor = resources::LoadCursor(resources::HelpCursor);
        QApplication::setOverrideCursor(*HelpCursor);
    }
}

void mailtoApp::EndContextHelpMode()
{
    if (HelpCursor) {
        QApplication::restoreOverrideCursor();
        HelpCursor.reset();
    }
    ContextHelpMode = false;
    if (TDecoratedMDIFrame *frame = GetFrame())
        frame->setCursor(Qt::ArrowCursor);
}

bool mailtoApp::FilterHelpKeys(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();

    if (type == TCommandEvent::EventType()) {
        if (!ContextHelpMode && !f1Down_)
            return false;
        const int command = static_cast<TCommandEvent *>(event)->GetId();
        EndContextHelpMode();
        platform::WinHelp(GetFrame(), HelpFile, platform::HelpCommand::Context, command);
        return true;
    }

    // F1 is let go wherever the keyboard is by then: often in the help
    // window that its press opened.
    if (type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
            f1Down_ = false;
        return false;
    }

    // Keys and the mouse in a dialog belong to the dialog.
    if (!IsInFrame(receiver))
        return false;

    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            f1Down_ = true;
            // F1 on an open menu: the highlighted item is chosen, and its
            // command becomes the help request.
            if (auto *menu = qobject_cast<QMenu *>(receiver)) {
                StartContextHelpMode();
                QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                return true;
            }
            if (key->modifiers() & Qt::ShiftModifier) {
                StartContextHelpMode();
            } else {
                platform::WinHelp(GetFrame(), HelpFile, platform::HelpCommand::Contents);
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape && ContextHelpMode) {
            EndContextHelpMode();
            return true;
        }
        return false;
    }

    // While the program waits for the command whose help is wanted, the
    // mouse moves over the frame only to choose it.
    if (type == QEvent::MouseMove && ContextHelpMode && !qobject_cast<QMenu *>(receiver)
        && static_cast<QWidget *>(receiver)->window() == GetFrame())
        return true;
    return false;
}
