#include "framework/EditContextMenu.h"

#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/TEdit.h"

#include <QAction>
#include <QMenu>

namespace {

// The base editor's names for its items, and the commands that stand for
// them. Its own handlers would skip what the commands do: the capacity
// test of Paste and View, and the canonical bytes around a cut.
struct RoutedItem {
    const char *name;
    int command;
};

constexpr RoutedItem RoutedItems[] = {
    {"edit-undo", CM_EDITUNDO},   {"edit-cut", CM_EDITCUT},       {"edit-copy", CM_EDITCOPY},
    {"edit-paste", CM_EDITPASTE}, {"edit-delete", CM_EDITDELETE}, {"select-all", CM_EDITSELECTALL},
};

void Reconnect(QAction &action, TEdit &edit, auto handler)
{
    QObject::disconnect(&action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(&action, &QAction::triggered, &edit, handler);
}

} // namespace

void RouteEditContextMenu(QMenu &menu, TEdit &edit)
{
    for (QAction *action : menu.actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-redo")) {
            // Ctrl+Shift+Z is Undo here, as the system had it.
            action->setText(action->text().section(u'\t', 0, 0) + QStringLiteral("\tCtrl+Y"));
            Reconnect(*action, edit, [&edit] { edit.Redo(); });
            continue;
        }
        for (const RoutedItem &item : RoutedItems) {
            if (name != QLatin1String(item.name))
                continue;
            action->setEnabled(RouteCommandEnable(edit, item.command).IsEnabled());
            Reconnect(*action, edit, [&edit, command = item.command] { RouteCommand(edit, command); });
        }
    }
}
