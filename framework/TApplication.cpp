/*
 * Runs the program's event loop around one application object and its main window. A private
 * message pump filters the events of the whole process, hands commands and input to ProcessAppMsg,
 * and calls IdleAction when the loop is about to wait. Quitting goes through the queue as well:
 * PostQuitMessage posts an event to the pump, which stores the exit code and ends the loop, and
 * Run returns that code. The pump also holds the main window pointers, so it has to outlive the
 * window.
 */
#include "framework/TApplication.h"

#include "framework/CommandRouting.h"
#include "framework/TCommandEvent.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TFrameWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

TApplication *current = nullptr;

// Carries the exit code through the event queue to the pump, which alone handles it.
class QuitEvent : public QEvent {
public:
    explicit QuitEvent(int code) : QEvent(EventType()), code_(code) { }
    int GetCode() const { return code_; }
    static QEvent::Type EventType()
    {
        // Registered once, on first use, so that posting and receiving compare the same number.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

private:
    int code_;
};

bool IsQueuedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

// Watches every event of the process, ends the loop on a quit request and
// runs the idle action when the loop is about to wait.
class TApplication::MessagePump : public QObject {
public:
    explicit MessagePump(TApplication &app) : app_(app)
    {
        qApp->installEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                // An idle action that runs an event loop of its own would bring this signal again;
                // the flag keeps it from entering itself.
                if (!inIdle_) {
                    inIdle_ = true;
                    app_.IdleAction();
                    inIdle_ = false;
                }
            });
    }
    ~MessagePump() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Commands are passed on whatever their receiver is; the widget test below is for input
        // only.
        if (type == TCommandEvent::EventType())
            return app_.ProcessAppMsg(receiver, event);
        if (!IsQueuedInput(type) || !receiver->isWidgetType())
            return false; // the QWindow's copy reaches its widget next
        // A key the focus widget leaves travels on to its parents; it was
        // taken from the queue once.
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            QWidget *focus = QApplication::focusWidget();
            auto *widget = static_cast<QWidget *>(receiver);
            // With the focus in an edit field inside a dialog, the field's key press is passed on,
            // but the same key reaching the dialog afterwards is not.
            if (focus && focus != widget && widget->isAncestorOf(focus))
                return false;
        }
        return app_.ProcessAppMsg(receiver, event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QuitEvent::EventType())
            return QObject::event(event);
        if (quitRequested_)
            return true; // the first request ends the loop; later ones come too late
        quitRequested_ = true;
        exitCode_ = static_cast<QuitEvent *>(event)->GetCode();
        // Before exec there is no loop to end, so the code is only stored and Run returns it.
        if (running_)
            QCoreApplication::exit(exitCode_);
        return true;
    }

    TApplication &app_;
    // Becomes null by itself when the window is destroyed. The plain pointer beside it does not,
    // so it may be used only while this one is set.
    QPointer<QWidget> mainWidget_;
    TFrameWindow *mainWindow_ = nullptr;
    bool initialised_ = false;
    bool running_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool inIdle_ = false;
};

// clang-format off
DEFINE_RESPONSE_TABLE(TApplication, TEventHandler)
// clang-format on

TApplication::TApplication(std::string name) : name_(std::move(name)), pump_(std::make_unique<MessagePump>(*this))
{
    current = this;
    SetRoutingTail(this);
    // The loop ends by quit requests only, as closing the main window posts one.
    QApplication::setQuitOnLastWindowClosed(false);
    // Remembers the style in use at the start, for EnableCtl3d(false) to go back to.
    if (QStyle *style = QApplication::style())
        plainStyle_ = style->name().toStdString();
}

TApplication::~TApplication()
{
    // The pointers are cleared before the delete, so that GetMainWindow gives null while the
    // window is being destroyed. The pump goes only afterwards, as GetMainWindow reads through it.
    QWidget *main = pump_->mainWidget_;
    pump_->mainWidget_ = nullptr;
    pump_->mainWindow_ = nullptr;
    delete main;
    pump_.reset();
    // A later application object may have taken over the tail or the current pointer; its entries
    // are left alone.
    if (GetRoutingTail() == this)
        SetRoutingTail(nullptr);
    if (current == this)
        current = nullptr;
}

TApplication *TApplication::Current() { return current; }

void TApplication::SetMainWindow(TFrameWindow *window)
{
    // A window set earlier is not deleted here; only the last one set is destroyed with the
    // application object.
    pump_->mainWindow_ = window;
    pump_->mainWidget_ = window;
}

TFrameWindow *TApplication::GetMainWindow() const { return pump_->mainWidget_ ? pump_->mainWindow_ : nullptr; }

bool TApplication::CanClose()
{
    TFrameWindow *main = GetMainWindow();
    return !main || main->CanClose();
}

void TApplication::ShowWindow(QWidget &window, int cmdShow)
{
    // Set before the window is shown, as Qt reads the attribute at that moment. It is also cleared
    // for the other states, so an earlier call leaves nothing behind.
    window.setAttribute(Qt::WA_ShowWithoutActivating,
                        cmdShow == SW_SHOWNOACTIVATE || cmdShow == SW_SHOWNA || cmdShow == SW_SHOWMINNOACTIVE);
    switch (cmdShow) {
    case SW_HIDE:
        window.hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        window.showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        window.showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        window.showNormal();
        break;
    default:
        window.show();
        break;
    }
}

void TApplication::InitInstance()
{
    InitMainWindow();
    if (TFrameWindow *main = GetMainWindow()) {
        main->Create();
        ShowWindow(*main, nCmdShow);
    }
}

int TApplication::Run()
{
    // The flag is set before InitInstance, so a second Run, even one made from inside it, does not
    // make the main window again.
    if (!pump_->initialised_) {
        pump_->initialised_ = true;
        InitInstance();
    }
    // The request is never reset: once one has been handled, each later Run returns the same code
    // without entering the loop.
    if (pump_->quitRequested_)
        return pump_->exitCode_;
    pump_->running_ = true;
    const int status = QApplication::exec();
    pump_->running_ = false;
    // The loop's own status counts only where something other than a quit request ended it.
    return pump_->quitRequested_ ? pump_->exitCode_ : status;
}

void TApplication::PostQuitMessage(int exitCode)
{
    // Low priority: the events posted before it are handled first.
    QCoreApplication::postEvent(pump_.get(), new QuitEvent(exitCode), Qt::LowEventPriority);
}

void TApplication::EnableCtl3d(bool enable)
{
    if (enable == ctl3d_)
        return;
    const QString name = enable ? QStringLiteral("Windows") : QString::fromStdString(plainStyle_);
    // Where Qt has no style of that name, both the look and the flag stay as they were.
    if (QStyle *style = QStyleFactory::create(name)) {
        QApplication::setStyle(style);
        ctl3d_ = enable;
    }
}

bool TApplication::ProcessAppMsg(QObject *receiver, QEvent *event)
{
    // The cast gives null both for no main window and for a frame of another kind; the event then
    // goes on to its receiver.
    if (auto *frame = dynamic_cast<TDecoratedMDIFrame *>(GetMainWindow()))
        return frame->PreProcessMsg(receiver, event);
    return false;
}

void TApplication::IdleAction()
{
    if (auto *frame = dynamic_cast<TDecoratedMDIFrame *>(GetMainWindow()))
        frame->IdleAction();
}
