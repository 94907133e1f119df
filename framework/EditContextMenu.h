#pragma once
// The editor's menu on the right mouse button or the Menu key: the base
// editor's items, carried out as the Edit menu's commands.

class QMenu;
class TEdit;

// Gives the items of `menu`, the base editor's own, the Edit menu's
// commands and enabling, and Redo the editor's key for it.
void RouteEditContextMenu(QMenu &menu, TEdit &edit);
