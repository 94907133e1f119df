/*
 * Keeps one browser window for help pages. ShowPage loads the page, places the window on its first
 * call and brings it forward; after that the browser's signals drive the buttons and the title.
 * Closing deletes the object, so a caller gets it anew through Instance instead of keeping the
 * pointer.
 */
#include "platform/HelpWindow.h"

#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

HelpWindow::HelpWindow()
    : browser_(new QTextBrowser(this)),
      back_(new QPushButton(QStringLiteral("&Back"), this)),
      forward_(new QPushButton(QStringLiteral("&Forward"), this))
{
    // The window must be made with new, as Instance does, since closing frees it; the QPointer
    // there then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    for (QPushButton *button : {back_, forward_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus); // the keys stay with the page
        // Stays so until the browser reports a page to go to.
        button->setEnabled(false);
    }
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    auto *backKey = new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Left), this);
    connect(backKey, &QShortcut::activated, browser_, &QTextBrowser::backward);
    auto *forwardKey = new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Right), this);
    connect(forwardKey, &QShortcut::activated, browser_, &QTextBrowser::forward);

    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    setWindowTitle(QStringLiteral("Help"));
    resize(560, 480);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        // The fallback keeps an untitled page from showing the title of the page before it.
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
}

void HelpWindow::ShowPage(const QUrl &page, const QWidget *owner)
{
    browser_->setSource(page);
    if (!placed_ && owner && owner->isVisible())
        PlaceBy(*owner->window());
    // Set even when nothing was placed, so later calls leave the window where the user put it.
    placed_ = true;
    // Behind an owner that stays on top, a page asked for would not be seen.
    if (owner)
        SetStaysOnTop(*this, owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// With room from 0 to 1919 and a place 560 wide, a frame from 100 to 899 gives left edge 900, as
// 899 + 560 is below 1919. A frame from 1000 to 1799 fails that, but 1000 - 560 = 440 is above 0,
// so the right edge becomes 999.
void HelpWindow::PlaceBy(const QWidget &owner)
{
    const QRect frame = owner.frameGeometry();
    const QScreen *screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    // Without a screen the frame itself is the room; neither side then fits and the window is
    // centred.
    const QRect room = screen ? screen->availableGeometry() : frame;
    // Not shown yet, this window's frame is taken to be as wide as the owner's.
    QRect place(QPoint(0, 0), size().grownBy(KnownFrame(owner)));
    // Beside the frame, right or left, top edges level; else centred on it.
    place.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - place.height())));
    if (frame.right() + place.width() < room.right())
        place.moveLeft(frame.right() + 1);
    else if (frame.left() - place.width() > room.left())
        place.moveRight(frame.left() - 1);
    else
        place.moveCenter(frame.center());
    move(place.topLeft());
}

HelpWindow *HelpWindow::Instance(bool create)
{
    static QPointer<HelpWindow> window;
    if (!window && create)
        window = new HelpWindow;
    return window;
}

} // namespace platform
