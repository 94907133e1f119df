#pragma once
// The state of a menu item found by its command number, in a menu or a menu
// bar and the menus below it, as the original system's menu calls report it.

class QAction;
class QWidget;

enum MenuItemFlags : unsigned {
    MF_ENABLED = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
};

// No item of that number.
inline constexpr unsigned MenuItemMissing = 0xFFFFFFFFu;

unsigned GetMenuState(const QWidget &menu, int id);
// False where the menu holds no such item.
bool CheckMenuItem(QWidget &menu, int id, bool checked);
bool EnableMenuItem(QWidget &menu, int id, bool enabled);

// Qt flips a checkable item's check as it is chosen, before the command
// runs; here the command's handler alone sets it, from the state the user saw.
void LeaveCheckToHandler(QAction &item);
