#include "framework/TMDIChild.h"

#include "framework/TEditFile.h"
#include "framework/TMDIClient.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>

// clang-format off
DEFINE_RESPONSE_TABLE(TMDIChild, TWindow)
// clang-format on

TMDIChild::TMDIChild(TMDIClient &parent, const std::string &title, QWidget *clientWindow)
    : QMdiSubWindow(&parent), TWindow(static_cast<QWidget &>(*this)), title_(title)
{
    // Closed windows leave the client's list at once and their objects go.
    setAttribute(Qt::WA_DeleteOnClose);
    ShowTitle(title_);
    KeepTheSystemsMenu();
    if (!clientWindow)
        return;
    setWidget(clientWindow);
    if (auto *editor = qobject_cast<TEditFile *>(clientWindow))
        connect(editor, &TEditFile::DocNameChanged, this,
                [this](const QString &docName) { SetDocTitle(docName.toStdString()); });
}

TMDIChild::~TMDIChild() = default;

void TMDIChild::KeepTheSystemsMenu()
{
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    // Qt adds Stay on Top (its one checkable item) and gives Close the key
    // Ctrl+W; a document window's menu has neither, and names the keys the
    // frame gives document windows.
    QAction *close = nullptr;
    for (QAction *item : menu->actions()) {
        if (item->isCheckable())
            menu->removeAction(item);
        else if (!item->isSeparator())
            close = item; // Close comes last
    }
    if (close) {
        close->setShortcuts({});
        close->setText(QStringLiteral("&Close\tCtrl+F4"));
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Nex&t\tCtrl+F6")), &QAction::triggered, this, [this] {
        if (QMdiArea *area = mdiArea())
            area->activateNextSubWindow();
    });
}

void TMDIChild::SetDocTitle(const std::string &docName)
{
    ShowTitle(title_.empty() ? docName : title_ + " - " + docName);
}

void TMDIChild::ShowTitle(const std::string &title)
{
    shownTitle_ = title;
    // Qt reads "[*]" as the modified mark; doubled, it shows as written.
    setWindowTitle(QString::fromStdString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TMDIChild::SetIcon(const QIcon &icon, int resourceId)
{
    iconId_ = resourceId;
    setWindowIcon(icon);
}

bool TMDIChild::SetupWindow()
{
    if (TWindow *client = TWindow::FromWidget(widget()))
        return client->Create();
    return true;
}

bool TMDIChild::CanClose()
{
    if (TWindow *client = TWindow::FromWidget(widget()))
        return client->CanClose();
    return true;
}

void TMDIChild::Destroy()
{
    closing_ = true;
    close();
}

void TMDIChild::closeEvent(QCloseEvent *event)
{
    if (!closing_ && !CanClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        closing_ = false;
}
