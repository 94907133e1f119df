#pragma once
// Drives real message boxes in a test: while one exists, each box that
// comes up modally is handed to `act`, which reads it and presses its keys.
// A box still open after the time allowed is closed, and counted as unseen.

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace testsupport {

class ModalBoxDriver {
public:
    explicit ModalBoxDriver(std::function<void(QMessageBox &)> act, int timeoutMs = 10000)
        : act_(std::move(act)), deadline_(timeoutMs)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    // How many boxes were handed to `act`.
    int seen = 0;

    // What a box shows as its message.
    static QLabel *MessageLabel(QMessageBox &box) { return box.findChild<QLabel *>("qt_msgbox_label"); }

private:
    void Poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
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

    std::function<void(QMessageBox &)> act_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

} // namespace testsupport
