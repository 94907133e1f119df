#pragma once
// The framework's window: a mixin beside the Qt widget that draws it, giving
// the widget an event table, a place on the routing path and the set-up and
// can-close steps of its life.
//
//   class TEdit : public QPlainTextEdit, public TWindow { ... };

#include "framework/TEventHandler.h"

class QWidget;

class TWindow : public TEventHandler {
public:
    explicit TWindow(QWidget &self);
    ~TWindow() override;
    TWindow(const TWindow &) = delete;
    TWindow &operator=(const TWindow &) = delete;

    QWidget *GetHandle() const { return self_; }
    // The nearest ancestor widget that is a framework window.
    TWindow *GetParentWindow() const;

    // Makes the window ready once: runs SetupWindow. False when set-up failed.
    bool Create();
    bool IsCreated() const { return created_; }

    // Whether the window may close; by default, whether all its child windows may.
    virtual bool CanClose();

    // Offers a command to this window's routing path at once (a sent command).
    bool SendCommand(int id);
    // Queues a command for this window; the application's message filter sees
    // it when it is taken from the queue (a posted command).
    void PostCommand(int id);

    // Where a command sent to this window starts its way; frames override it
    // to start from the window with the keyboard focus.
    virtual TWindow &GetCommandTarget() { return *this; }

    static TWindow *FromWidget(QWidget *widget);

protected:
    // Runs when the window is created; derived classes run their base's first.
    virtual bool SetupWindow() { return true; }

private:
    QWidget *self_;
    class CommandReceiver;
    CommandReceiver *receiver_;
    bool created_ = false;
};
