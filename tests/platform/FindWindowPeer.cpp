// A window in a process of its own for the window search to find: titled by
// its first argument, minimised with "--minimized". Says "ready" once it
// answers searches and "normal" when it has been shown at its normal size.

#include "platform/FindWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

class Peer : public QWidget {
protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
            std::puts("normal");
            std::fflush(stdout);
        }
        QWidget::changeEvent(event);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Peer window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    if (argc > 2 && QByteArray(argv[2]) == "--minimized")
        window.showMinimized();
    else
        window.show();
    platform::ListenForWindowSearches(window);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
