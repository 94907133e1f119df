/*
 * Lets the user pick one of the titles in a modal dialog and returns its index, or -1 when
 * cancelled. The index is the row in the list, which has the order of `titles`.
 */
#include "framework/TSelectWindowDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

int TSelectWindowDialog::Execute(QWidget *owner, const QStringList &titles, int active)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QObject::tr("Select Window"));
    auto *list = new QListWidget;
    list->addItems(titles);
    // An `active` out of range selects the first row.
    list->setCurrentRow(active >= 0 && active < titles.size() ? active : 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating an entry, such as by double-click, counts as OK.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}
