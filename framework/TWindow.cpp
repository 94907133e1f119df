#include "framework/TWindow.h"

#include "framework/CommandRouting.h"
#include "framework/TCommandEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

QEvent::Type TCommandEvent::EventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Takes posted commands off the widget's queue and routes them.
class TWindow::CommandReceiver : public QObject {
public:
    CommandReceiver(TWindow &window, QObject *parent) : QObject(parent), window_(window) { }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != TCommandEvent::EventType())
            return false;
        window_.SendCommand(static_cast<TCommandEvent *>(event)->GetId());
        return true;
    }

private:
    TWindow &window_;
};

TWindow::TWindow(QWidget &self) : self_(&self), receiver_(new CommandReceiver(*this, &self))
{
    self.installEventFilter(receiver_);
}

TWindow::~TWindow()
{
    // The widget part is already gone when a derived widget class has been
    // destroyed before us, and the receiver went with it.
}

TWindow *TWindow::FromWidget(QWidget *widget) { return dynamic_cast<TWindow *>(widget); }

TWindow *TWindow::GetParentWindow() const
{
    for (QWidget *w = self_->parentWidget(); w; w = w->parentWidget())
        if (TWindow *window = FromWidget(w))
            return window;
    return nullptr;
}

bool TWindow::Create()
{
    if (created_)
        return true;
    created_ = SetupWindow();
    return created_;
}

bool TWindow::CanClose()
{
    // Child windows may sit inside plain widgets (a scroll area's viewport).
    for (QWidget *child : self_->findChildren<QWidget *>())
        if (TWindow *window = FromWidget(child); window && window->GetParentWindow() == this && !window->CanClose())
            return false;
    return true;
}

bool TWindow::SendCommand(int id) { return RouteCommand(GetCommandTarget(), id); }

void TWindow::PostCommand(int id) { QCoreApplication::postEvent(self_, new TCommandEvent(id)); }
