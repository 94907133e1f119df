#include "platform/WindowPlacement.h"

#include "platform/X11Windows.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// Long enough for a window manager to answer, short enough not to be noticed.
constexpr std::chrono::milliseconds FrameAnswerWait{500};

// Gives the window its outer rectangle once the frame is known, by its
// inner one: Qt then places it as given, whatever it knows of the frame.
void Fit(QWidget &window, const QRect &outer, const QMargins &frame)
{
    if (window.size() == outer.size()) // not resized meanwhile
        window.setGeometry(outer.marginsRemoved(frame));
}

// Platforms other than X11 know a window's frame once it is shown.
class FitWhenShown : public QObject {
public:
    FitWhenShown(QWidget &window, const QRect &outer) : QObject(&window), window_(window), outer_(outer)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            Fit(window_, outer_, KnownFrame(window_));
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &window_;
    QRect outer_;
};

} // namespace

QMargins KnownFrame(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

void PlaceOuterFrame(QWidget &window, const QRect &outer)
{
    std::optional<QMargins> frame;
    if (x11::Available())
        frame = x11::FrameExtents(window, FrameAnswerWait);
    if (frame) {
        window.setGeometry(outer.marginsRemoved(*frame));
        return;
    }
    // Placed by its outer corner until the frame is known.
    window.move(outer.topLeft());
    window.resize(outer.size());
    if (x11::WindowManagerRuns())
        x11::WhenFrameExtentsKnown(window, [&window, outer](const QMargins &margins) { Fit(window, outer, margins); });
    else
        new FitWhenShown(window, outer);
}

void SetStaysOnTop(QWidget &window, bool onTop)
{
    // Setting the widget's flag would make a new native window, which
    // whoever watches the old one (task bars, a second copy's search)
    // loses; the window manager is told of the state change instead.
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window.overrideWindowFlags(flags);
    if (QWindow *native = window.windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace platform
