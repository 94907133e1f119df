#include "framework/TMDIChild.h"

#include "framework/TEditFile.h"
#include "framework/TMDIClient.h"

#include <QCloseEvent>
#include <QIcon>

DEFINE_RESPONSE_TABLE(TMDIChild, TWindow)

TMDIChild::TMDIChild(TMDIClient &parent, const std::string &title, QWidget *clientWindow)
    : QMdiSubWindow(&parent), TWindow(static_cast<QWidget &>(*this)), title_(title)
{
    // Closed windows leave the client's list at once and their objects go.
    setAttribute(Qt::WA_DeleteOnClose);
    ShowTitle(title_);
    if (!clientWindow)
        return;
    setWidget(clientWindow);
    if (auto *editor = qobject_cast<TEditFile *>(clientWindow))
        connect(editor, &TEditFile::DocNameChanged, this,
                [this](const QString &docName) { SetDocTitle(docName.toStdString()); });
}

TMDIChild::~TMDIChild() = default;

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
