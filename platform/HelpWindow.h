#pragma once
// The help viewer's window: one top-level window with the pages of a help
// book, following their links, with Back and Forward through the pages
// seen (its buttons, Alt+Left and Alt+Right).

#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Shows the page, raising the window. The first time, the window opens
    // beside `owner` where the screen has room, else centred on it.
    void ShowPage(const QUrl &page, const QWidget *owner = nullptr);
    QTextBrowser &Browser() const { return *browser_; }
    QPushButton &BackButton() const { return *back_; }
    QPushButton &ForwardButton() const { return *forward_; }

    // The one window of the viewer, made on first use; null before that
    // and after it has been closed.
    static HelpWindow *Instance(bool create);

private:
    void PlaceBy(const QWidget &owner);

    QTextBrowser *browser_;
    QPushButton *back_;
    QPushButton *forward_;
    bool placed_ = false;
};

} // namespace platform
