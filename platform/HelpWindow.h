#pragma once
// The help viewer's window: one top-level window with the pages of a help
// book, following their links.

#include <QWidget>

class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Shows the page, raising the window.
    void ShowPage(const QUrl &page);
    QTextBrowser &Browser() const { return *browser_; }

    // The one window of the viewer, made on first use; null before that
    // and after it has been closed.
    static HelpWindow *Instance(bool create);

private:
    QTextBrowser *browser_;
};

} // namespace platform
