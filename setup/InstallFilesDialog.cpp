#include "setup/InstallFilesDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace setup {
namespace {

using Kind = DialogControl::Kind;

constexpr DialogControl installFilesControls[] = {
    {Kind::Button, exitCommand, "Cancel", 126, 100, 50, 14},
    {Kind::Text, noControlId, "INSTALLING:", 10, 7, 43, 8},
    {Kind::Text, copyDescriptionText, "", 59, 7, 227, 8},
    {Kind::Text, noControlId, "FROM:", 10, 20, 25, 8},
    {Kind::Text, copySourceText, "", 10, 32, 280, 8},
    {Kind::Text, noControlId, "TO:", 10, 46, 17, 8},
    {Kind::Text, copyDestinationText, "", 10, 58, 280, 8},
    {Kind::HiddenGroupBox, progressCorner, nullptr, 51, 75, 200, 16},
};

constexpr int copyTexts[] = {copyDescriptionText, copySourceText, copyDestinationText};

// One frame of a 60 Hz screen: texts shown more often than that are not seen.
constexpr qint64 textFrameMs = 16;

// A box over the dialog shows the texts of the file it asks about.
class ShowTextsUnderBoxes final : public QObject {
public:
    ShowTextsUnderBoxes(InstallFilesDialog &copyDialog, QObject *parent) : QObject(parent), copyDialog_(copyDialog) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            copyDialog_.showTexts();
        return QObject::eventFilter(watched, event);
    }

private:
    InstallFilesDialog &copyDialog_;
};

constexpr int barWidth = 300;
constexpr int barHeight = 20;

QPoint barCorner(const SetupDialog &dialog)
{
    QWidget *corner = dialog.control(progressCorner);
    return corner ? corner->geometry().topLeft() : QPoint();
}

// A Windows rectangle, right and bottom exclusive; empty where they do not
// lie past left and top.
QRect windowsRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace

const DialogTemplate DLG_INSTALLFILES = {"DLG_INSTALLFILES",  38, 65, 302, 119, "Installing Varnolt Files...",
                                         installFilesControls};

bool INSTALLFILESDLGPROC(SetupDialog &dialog, DialogMessage message, int id)
{
    switch (message) {
    case DialogMessage::InitDialog:
        centerOverMainWindow(dialog);
        return true;
    case DialogMessage::Paint: {
        QPoint corner = barCorner(dialog);
        QPainter painter(&dialog.surface());
        painter.fillRect(
            windowsRect(corner.x() - 1, corner.y() - 1, corner.x() + barWidth + 1, corner.y() + barHeight + 1),
            Qt::black);
        painter.fillRect(windowsRect(corner.x(), corner.y(), corner.x() + barWidth, corner.y() + barHeight), Qt::white);
        return true;
    }
    case DialogMessage::Command:
        if (id == exitCommand) {
            if (confirmExit(dialog)) {
                dialog.run().cancelRequested = true;
                dialog.endDialog(1);
            } else {
                dialog.repaintNow();
            }
        }
        return false;
    }
    return false;
}

void drawProgress(SetupDialog &dialog, int percent)
{
    QPoint corner = barCorner(dialog);
    int x = corner.x();
    int y = corner.y();
    QRect completed = windowsRect(x, y, x + 3 * percent, y + barHeight);
    QRect remaining = windowsRect(x + 3 * percent + 1, y, x + barWidth, y + barHeight);

    QPainter painter(&dialog.surface());
    painter.fillRect(completed, QColor(0, 0, 255));
    painter.fillRect(remaining, Qt::white);

    QString text = QString::number(percent) + QLatin1Char('%');
    QRect textArea(x + 130, y + 2, barWidth, barHeight);
    painter.setFont(dialog.font());
    painter.setClipRect(completed);
    painter.setPen(Qt::white);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setClipRect(remaining);
    painter.setPen(Qt::black);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();

    dialog.showSurface(completed.united(remaining).united(textArea));
}

InstallFilesDialog::InstallFilesDialog(SetupRun &run, QWidget *background)
    : dialog_(new SetupDialog(DLG_INSTALLFILES, INSTALLFILESDLGPROC, run, background))
{
    dialog_->showModeless();
    // The frame stands before the first block is drawn into it.
    dialog_->repaintNow();
    dialog_->installEventFilter(new ShowTextsUnderBoxes(*this, dialog_));
}

InstallFilesDialog::~InstallFilesDialog() { delete dialog_.data(); }

void InstallFilesDialog::setItemText(int id, const std::string &text)
{
    if (!dialog_ || dialog_->itemText(id) == text)
        return;
    if (QWidget *label = dialog_->control(id))
        label->setUpdatesEnabled(false);
    dialog_->setItemText(id, text);
    textsWaiting_ = true;
}

void InstallFilesDialog::showTexts()
{
    if (!dialog_ || !textsWaiting_)
        return;
    for (int id : copyTexts)
        if (QWidget *label = dialog_->control(id))
            label->setUpdatesEnabled(true); // and marks it for painting
    textsWaiting_ = false;
    textsShown_.start();
}

void InstallFilesDialog::drawProgress(int percent)
{
    if (!dialog_)
        return;
    // The same percentage on the same paint would give the same pixels.
    if (percent == drawnPercent_ && dialog_->paintCount() == drawnOnPaint_)
        return;
    setup::drawProgress(*dialog_, percent);
    drawnPercent_ = percent;
    drawnOnPaint_ = dialog_->paintCount();
}

void InstallFilesDialog::dispatchOneMessage()
{
    if (textsWaiting_ && (!textsShown_.isValid() || textsShown_.hasExpired(textFrameMs)))
        showTexts();
    // Takes what waits, once, and returns without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget *InstallFilesDialog::window()
{
    // Asked for as the owner of a box: the box is about the file the
    // texts name now.
    showTexts();
    return dialog_;
}

} // namespace setup
