/*
 * Describes the main menu bar as plain data, built on the first request and shared by every later
 * one. Small helpers make the commands, separators and popups, which are nested into one
 * descriptor, and the group counts are added last. The result is const, so a command that starts
 * greyed must be enabled in whatever is made from the descriptor, not in the descriptor itself.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <algorithm>
#include <iterator>

namespace resources {
namespace {

// Commands start enabled unless the caller passes Greyed.
MenuItem Item(int id, std::string_view text, bool greyed = false)
{
    return MenuItem{MenuItem::Kind::Command, id, text, greyed, {}};
}

MenuItem Separator() { return MenuItem{MenuItem::Kind::Separator, 0, {}, false, {}}; }

// Takes the list by value and moves it into the item. A popup has id 0, as a separator does, so
// the two are told apart by kind.
MenuItem Popup(std::string_view text, std::vector<MenuItem> items)
{
    return MenuItem{MenuItem::Kind::Popup, 0, text, false, std::move(items)};
}

constexpr bool Greyed = true;

// The key text after the tab is only a label. The keys themselves are bound in Accelerators.cpp,
// Ctrl+B for Translate All for instance, so a changed shortcut has to be changed in both places.
MenuDescriptor MakeMainMenu()
{
    MenuDescriptor menu;
    menu.popups = {
        Popup("&File",
              {
                  Item(CM_FILENEW, "&New"),
                  Item(CM_FILEOPENTRANSLATE, "Open and &Translate "),
                  Item(CM_FILEOPENVIEW, "&Open and View"),
                  Item(CM_FILECLOSE, "&Close", Greyed),
                  Separator(),
                  Item(CM_FILESAVE, "&Save", Greyed),
                  Item(CM_FILESAVEAS, "Save &As...", Greyed),
                  Separator(),
                  Item(CM_FILEPRINT, "&Print...", Greyed),
                  Item(CM_FILEPRINTERSETUP, "P&rint Setup...", Greyed),
                  Separator(),
                  Item(CM_EXIT, "E&xit\tAlt+F4"),
              }),
        Popup("&Edit",
              {
                  Item(CM_EDITUNDO, "&Undo\tCtrl+Z", Greyed),
                  Separator(),
                  Item(CM_EDITCUT, "Cu&t\tCtrl+X", Greyed),
                  Item(CM_EDITCOPY, "&Copy\tCtrl+C", Greyed),
                  Separator(),
                  Item(CM_EDITPASTE, "&Paste and View\tCtrl+V", Greyed),
                  Item(CM_EDITPASTEMAILTO, "Paste and T&ranslate\tAlt+Ins", Greyed),
                  Separator(),
                  Item(CM_EDITTRANSLATEALL, "Tra&nslate All\tCtrl+B", Greyed),
                  Item(CM_EDITCLEAR, "Clear &All\tCtrl+Del", Greyed),
                  Item(CM_EDITSELECTALL, "&Select All\tCtrl+A", Greyed),
                  Separator(),
                  Item(CM_EDITDELETE, "&Delete\tDel", Greyed),
              }),
        Popup("&Search",
              {
                  Item(CM_EDITFIND, "&Find...", Greyed),
                  Item(CM_EDITREPLACE, "&Replace...", Greyed),
                  // 0x08 right-aligns the key text instead of putting it in a column.
                  Item(CM_EDITFINDNEXT, "&Next\bF3", Greyed),
              }),
        Popup("&Window",
              {
                  Item(CM_CASCADECHILDREN, "&Cascade", Greyed),
                  Item(CM_TILECHILDREN, "&Tile", Greyed),
                  Item(CM_ARRANGEICONS, "Arrange &Icons", Greyed),
                  Item(CM_CLOSECHILDREN, "C&lose All", Greyed),
                  Separator(),
                  Item(CM_ALWAYSONTOP, "&Always on Top"),
              }),
        Popup("&Help",
              {
                  Item(CM_HELPCONTENTS, "&Contents"),
                  Item(CM_HELPUSING, "&Using help"),
                  Separator(),
                  Item(CM_HELPABOUT, "&About..."),
              }),
    };
    // File; Edit and Search; two empty groups; Window; Help.
    const int groups[6] = {1, 2, 0, 0, 1, 1};
    // The counts must add up to the number of popups and follow their order: 1 + 2 + 0 + 0 + 1 + 1
    // = 5, which puts Window at index 3 and Help at index 4. A popup added above needs its group's
    // count raised too.
    std::copy(std::begin(groups), std::end(groups), menu.groupCounts);
    return menu;
}

} // namespace

const MenuDescriptor *LoadMenu(int id)
{
    if (id != MainMenu)
        return nullptr;
    // Built once, on first use; callers may keep the pointer for the rest of the run.
    static const MenuDescriptor mainMenu = MakeMainMenu();
    return &mainMenu;
}

} // namespace resources
