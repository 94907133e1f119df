// The menus as the user reads them: every item's text, its greyed state and
// its status-bar hint, letter for letter, in menu order.

#include "framework/CommandIds.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected menu line. For a separator only the kind is compared, so its text, state and hint
// are mere fillers.
struct Row {
    int id; // 0 for a separator
    const char *text;
    bool greyed;
    const char *hint;
};

// The outer index is the popup and the inner one the item, and the test walks both in step with
// the loaded menu, so an item moved in the menu must move here too. Texts hold the mnemonic's
// ampersand and the key text after its tab or, for F3, its backspace character. The blank at the
// end of "Open and &Translate " is part of the text and is compared as well.
const std::vector<std::vector<Row>> expectedMenus = {
    {
        {CM_FILENEW, "&New", false, "Creates a new document"},
        {CM_FILEOPENTRANSLATE, "Open and &Translate ", false, "Opens and translates an existing document"},
        {CM_FILEOPENVIEW, "&Open and View", false, "Opens an existing document for viewing - no translation"},
        {CM_FILECLOSE, "&Close", true, "Close this document"},
        {0, "", false, ""},
        {CM_FILESAVE, "&Save", true, "Saves this document"},
        {CM_FILESAVEAS, "Save &As...", true, "Saves this document with a new name"},
        {0, "", false, ""},
        {CM_FILEPRINT, "&Print...", true, "Print this document"},
        {CM_FILEPRINTERSETUP, "P&rint Setup...", true, "Setup this document's print characteristics"},
        {0, "", false, ""},
        {CM_EXIT, "E&xit\tAlt+F4", false, "Quits the Varnolt application and prompts to save any unsaved documents"},
    },
    {
        {CM_EDITUNDO, "&Undo\tCtrl+Z", true, "Reverses the last edit operation, if possible"},
        {0, "", false, ""},
        {CM_EDITCUT, "Cu&t\tCtrl+X", true, "Cuts the selected text and puts it on the Clipboard"},
        {CM_EDITCOPY, "&Copy\tCtrl+C", true, "Copies the selection and puts it on the Clipboard"},
        {0, "", false, ""},
        {CM_EDITPASTE, "&Paste and View\tCtrl+V", true,
         "Inserts a copy of the Clipboard contents at the current insertion point - no translation"},
        {CM_EDITPASTEMAILTO, "Paste and T&ranslate\tAlt+Ins", true,
         "Translate Clipboard contents and paste a copy at current insertion point."},
        {0, "", false, ""},
        {CM_EDITTRANSLATEALL, "Tra&nslate All\tCtrl+B", true, "Translate all text in the current document"},
        {CM_EDITCLEAR, "Clear &All\tCtrl+Del", true, "Clear the document"},
        {CM_EDITSELECTALL, "&Select All\tCtrl+A", true, "Select all text in the document"},
        {0, "", false, ""},
        {CM_EDITDELETE, "&Delete\tDel", true, "Deletes the selection"},
    },
    {
        {CM_EDITFIND, "&Find...", true, "Finds the specified text"},
        {CM_EDITREPLACE, "&Replace...", true, "Finds the specified text and changes it"},
        {CM_EDITFINDNEXT, "&Next\bF3", true, "Finds the next match"},
    },
    {
        {CM_CASCADECHILDREN, "&Cascade", true, "Cascades open windows"},
        {CM_TILECHILDREN, "&Tile", true, "Tiles open windows"},
        {CM_ARRANGEICONS, "Arrange &Icons", true, "Arranges iconic windows along bottom"},
        {CM_CLOSECHILDREN, "C&lose All", true, "Closes all open child windows"},
        {0, "", false, ""},
        {CM_ALWAYSONTOP, "&Always on Top", false,
         "Keeps Varnolt always as the topmost window, even if inactive and/or minimized"},
    },
    {
        {CM_HELPCONTENTS, "&Contents", false, "Help table of contents for Varnolt"},
        {CM_HELPUSING, "&Using help", false, "Help on using online Help"},
        {0, "", false, ""},
        {CM_HELPABOUT, "&About...", false, "About Varnolt"},
    },
};

TEST(CommandTable, EveryMenuItemReadsAsTheUserExpects)
{
    const resources::MenuDescriptor *menu = resources::LoadMenu(resources::MainMenu);
    // The checks that use ASSERT guard what follows them: a null menu would be dereferenced in the
    // next line, and unequal counts would send an index past the shorter list.
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), expectedMenus.size());
    for (std::size_t m = 0; m < expectedMenus.size(); ++m) {
        const std::vector<resources::MenuItem> &items = menu->popups[m].items;
        // An added or missing item ends the whole test here with the popup's index, so later
        // popups are not compared until the counts agree again.
        ASSERT_EQ(items.size(), expectedMenus[m].size()) << "menu " << m;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Row &row = expectedMenus[m][i];
            // Adds the row's text to each failure reported until the end of this pass, which tells
            // apart the four checks of one item from those of the next.
            SCOPED_TRACE(std::string(row.text));
            // A separator has no command number and so no hint to look up; the checks below would
            // ask for string 0.
            if (row.id == 0) {
                EXPECT_EQ(items[i].kind, resources::MenuItem::Kind::Separator);
                continue;
            }
            EXPECT_EQ(items[i].id, row.id);
            // Compared by contents, not by address, since one side is a string class and the other
            // a plain C string.
            EXPECT_EQ(items[i].text, row.text);
            EXPECT_EQ(items[i].greyed, row.greyed);
            // A command without a string reads as "(none)", which is no row's hint, so the lack
            // shows up as an ordinary mismatch instead of an access to an empty optional.
            EXPECT_EQ(resources::LoadString(row.id).value_or("(none)"), row.hint);
        }
    }
}

// The menu tests only ask that a string exists one number below each popup's first command; here
// the words themselves are compared, under numbers written out.
TEST(CommandTable, MenuTitlesHintTheirMenus)
{
    // The rows follow the menu bar, File, Edit, Search, Window and Help, although the numbers do
    // not rise in that order.
    const struct {
        int id;
        const char *hint;
    } titles[] = {{24330, "File/document operations"},
                  {24320, "Edit operations"},
                  {24350, "Search/replace operations"},
                  {24360, "Window arrangement and selection"},
                  {2000, "Access online help"}};
    for (const auto &t : titles)
        EXPECT_EQ(resources::LoadString(t.id).value_or("(none)"), t.hint) << t.id;
}

} // namespace
