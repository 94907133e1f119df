/*
 * Finds menu items by command number and reads or changes their enabled and checked state. The
 * three calls share one recursive search, and a number it does not find gives MenuItemMissing or
 * false.
 */
#include "framework/MenuItemState.h"

#include "framework/TMenuDescriptor.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Depth first, each item before its own submenu, so the first match in that order wins where a
// number occurs twice.
QAction *FindItem(const QWidget &menu, int id)
{
    for (QAction *action : menu.actions()) {
        if (TMenuDescriptor::CommandOf(action) == id)
            return action;
        if (QMenu *inner = action->menu())
            if (QAction *found = FindItem(*inner, id))
                return found;
    }
    return nullptr;
}

} // namespace

unsigned GetMenuState(const QWidget &menu, int id)
{
    const QAction *item = FindItem(menu, id);
    if (!item)
        return MenuItemMissing;
    // The flags add up from 0: a grayed, checked item gives 0x1 | 0x8 = 0x9.
    unsigned state = MF_ENABLED;
    if (!item->isEnabled())
        state |= MF_GRAYED;
    if (item->isChecked())
        state |= MF_CHECKED;
    return state;
}

bool CheckMenuItem(QWidget &menu, int id, bool checked)
{
    QAction *item = FindItem(menu, id);
    if (!item)
        return false;
    // Only a checkable action reports a check; the item stays checkable after it is unchecked.
    item->setCheckable(true);
    item->setChecked(checked);
    return true;
}

bool EnableMenuItem(QWidget &menu, int id, bool enabled)
{
    QAction *item = FindItem(menu, id);
    if (!item)
        return false;
    item->setEnabled(enabled);
    return true;
}

void LeaveCheckToHandler(QAction &item)
{
    // Undoes Qt's flip. Slots run in the order they were connected, so only handlers connected
    // after this one see the earlier state.
    QObject::connect(&item, &QAction::triggered, &item, [&item] {
        if (item.isCheckable())
            item.setChecked(!item.isChecked());
    });
}
