#pragma once
// A modal dialog window with an event table; its timer events are offered
// to the table as TTimerEventArgs.

#include "framework/TWindow.h"

#include <QDialog>

#include <functional>

struct TTimerEventArgs {
    static constexpr int Event = 0x0113; // the timer event's number on the original system
    int timerId;
};

class TDialog : public QDialog, public TWindow {
public:
    explicit TDialog(QWidget *parent);

    // Sets the dialog up and runs it modally; returns its result.
    int Execute();

protected:
    void timerEvent(QTimerEvent *event) override;
};

namespace framework::testhook {

// While one exists, Execute does not run the dialog's own loop: it sets the
// dialog up, hands it to `answer` (which may look at it, send it events and
// close it) and returns its result.
class DialogAnswerer {
public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    std::function<int(TDialog &)> answer;
    int shown = 0;

private:
    DialogAnswerer *previous_;
};

DialogAnswerer *activeDialogAnswerer();

} // namespace framework::testhook
