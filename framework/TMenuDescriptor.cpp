/*
 * Turns a menu resource into Qt menus. Build empties the bar and adds one menu for each top-level
 * popup, and Fill walks the items, calling itself for nested popups. Each command number travels
 * as its action's data, where CommandOf finds it again.
 */
#include "framework/TMenuDescriptor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <vector>

QString TMenuDescriptor::ItemText(std::string_view text)
{
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Qt right-aligns what follows a tab; the backspace form means the same.
    shown.replace(QChar(0x08), QChar('\t'));
    return shown;
}

int TMenuDescriptor::CommandOf(const QAction *action)
{
    // An action without data also gives 0, since an empty QVariant converts to that.
    return action && !action->menu() && !action->isSeparator() ? action->data().toInt() : 0;
}

void TMenuDescriptor::Fill(QMenu &menu, const resources::MenuItem &popup)
{
    for (const resources::MenuItem &item : popup.items) {
        switch (item.kind) {
        case resources::MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case resources::MenuItem::Kind::Popup: {
            QMenu *inner = menu.addMenu(ItemText(item.text));
            inner->setEnabled(!item.greyed);
            Fill(*inner, item);
            break;
        }
        case resources::MenuItem::Kind::Command: {
            QAction *action = menu.addAction(ItemText(item.text));
            action->setData(item.id);
            action->setEnabled(!item.greyed);
            break;
        }
        }
    }
}

void TMenuDescriptor::Build(QMenuBar &bar) const
{
    // Clearing the bar removes the actions but does not delete the menus, so those the bar owns
    // are collected while its actions still lead to them. A menu with another parent is left to
    // its owner.
    std::vector<QMenu *> old;
    for (QAction *action : bar.actions())
        if (QMenu *menu = action->menu(); menu && menu->parent() == &bar)
            old.push_back(menu);
    bar.clear();
    for (QMenu *menu : old)
        delete menu;
    for (const resources::MenuItem &popup : descriptor_->popups) {
        QMenu *menu = bar.addMenu(ItemText(popup.text));
        Fill(*menu, popup);
    }
}
