/*
 * Runs a modal dialog, or hands it to the latest answerer in place of its own loop, and offers
 * timer events to the event table before Qt.
 */
#include "framework/TDialog.h"

#include <QTimerEvent>

namespace framework::testhook {
namespace {
DialogAnswerer *answerer = nullptr;
}
// Answerers form a stack through previous_, so they must be destroyed in reverse order of
// construction.
DialogAnswerer::DialogAnswerer() : previous_(answerer) { answerer = this; }
DialogAnswerer::~DialogAnswerer() { answerer = previous_; }
DialogAnswerer *activeDialogAnswerer() { return answerer; }
} // namespace framework::testhook

TDialog::TDialog(QWidget *parent) : QDialog(parent), TWindow(static_cast<QWidget &>(*this)) { }

int TDialog::Execute()
{
    if (!Create())
        return QDialog::Rejected;
    if (auto *hook = framework::testhook::activeDialogAnswerer()) {
        ++hook->shown;
        return hook->answer ? hook->answer(*this) : QDialog::Accepted;
    }
    return exec();
}

void TDialog::timerEvent(QTimerEvent *event)
{
    TTimerEventArgs args{event->timerId()};
    if (!DispatchEvent(args))
        QDialog::timerEvent(event);
}
