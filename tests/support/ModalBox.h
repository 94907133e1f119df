#pragma once
// Drives real dialogs in a test: while one exists, each dialog of the kind
// given (a message box unless told) that comes up modally is handed to
// `act`, which reads it and presses its keys and buttons. One still open
// after the time allowed is closed.

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace testsupport {

template <class Dialog> class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Dialog &)> act, int timeoutMs = 10000)
        : act_(std::move(act)), deadline_(timeoutMs)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    // How many dialogs were handed to `act`.
    int seen = 0;

    // What a message box shows as its message.
    static QLabel *MessageLabel(QMessageBox &box) { return box.findChild<QLabel *>("qt_msgbox_label"); }

private:
    void Poll()
    {
        auto *box = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (deadline_.hasExpired()) {
            timer_.stop();
            if (box)
                box->reject();
            return;
        }
        if (!box || box == last_ || !box->isVisible())
            return;
        last_ = box;
        ++seen;
        act_(*box);
    }

    std::function<void(Dialog &)> act_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    QPointer<Dialog> last_;
};

using ModalBoxDriver = ModalDriver<QMessageBox>;

} // namespace testsupport
