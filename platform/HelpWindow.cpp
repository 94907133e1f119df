#include "platform/HelpWindow.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    setWindowTitle(QStringLiteral("Help"));
    resize(560, 480);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
}

void HelpWindow::ShowPage(const QUrl &page)
{
    browser_->setSource(page);
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

HelpWindow *HelpWindow::Instance(bool create)
{
    static QPointer<HelpWindow> window;
    if (!window && create)
        window = new HelpWindow;
    return window;
}

} // namespace platform
