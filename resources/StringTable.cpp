/*
 * Keeps the program's texts in one table fixed at compile time and finds them by number. Command
 * hints, menu title hints, status indicators and printing messages share the same range of
 * numbers, so a new entry goes where its value belongs, not beside related texts. The two
 * indicator strings have the same six fields of equal width between their bars, 3, 4, 3, 4, 3 and
 * 3 characters, and a change to one needs the same change in the other. Formats are returned with
 * their %s still in place for the caller to fill.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace resources {
namespace {

using Entry = std::pair<int, std::string_view>;

// Kept sorted by number, so a lookup is a binary search.
constexpr std::array strings{
    Entry{CM_ALWAYSONTOP, "Keeps Varnolt always as the topmost window, even if inactive and/or minimized"},
    // A menu title's hint is numbered one below the menu's first command.
    Entry{CM_HELPCONTENTS - 1, "Access online help"},
    Entry{CM_HELPCONTENTS, "Help table of contents for Varnolt"},
    Entry{CM_HELPUSING, "Help on using online Help"},
    Entry{CM_HELPABOUT, "About Varnolt"},
    Entry{CM_EXIT, "Quits the Varnolt application and prompts to save any unsaved documents"},
    Entry{CM_EDITUNDO - 1, "Edit operations"},
    Entry{CM_EDITUNDO, "Reverses the last edit operation, if possible"},
    Entry{CM_EDITCUT, "Cuts the selected text and puts it on the Clipboard"},
    Entry{CM_EDITCOPY, "Copies the selection and puts it on the Clipboard"},
    Entry{CM_EDITPASTE, "Inserts a copy of the Clipboard contents at the current insertion point - no translation"},
    Entry{CM_EDITDELETE, "Deletes the selection"},
    Entry{CM_EDITCLEAR, "Clear the document"},
    Entry{CM_EDITPASTEMAILTO, "Translate Clipboard contents and paste a copy at current insertion point."},
    Entry{CM_FILENEW - 1, "File/document operations"},
    Entry{CM_FILENEW, "Creates a new document"},
    Entry{CM_FILEOPENTRANSLATE, "Opens and translates an existing document"},
    Entry{CM_FILESAVE, "Saves this document"},
    Entry{CM_FILESAVEAS, "Saves this document with a new name"},
    Entry{CM_EDITTRANSLATEALL, "Translate all text in the current document"},
    Entry{CM_FILEOPENVIEW, "Opens an existing document for viewing - no translation"},
    Entry{CM_FILEPRINT, "Print this document"},
    Entry{CM_FILEPRINTERSETUP, "Setup this document's print characteristics"},
    Entry{CM_FILECLOSE, "Close this document"},
    Entry{CM_EDITSELECTALL, "Select all text in the document"},
    Entry{CM_EDITFIND - 1, "Search/replace operations"},
    Entry{CM_EDITFIND, "Finds the specified text"},
    Entry{CM_EDITREPLACE, "Finds the specified text and changes it"},
    Entry{CM_EDITFINDNEXT, "Finds the next match"},
    Entry{CM_CASCADECHILDREN - 1, "Window arrangement and selection"},
    Entry{CM_CASCADECHILDREN, "Cascades open windows"},
    Entry{CM_TILECHILDREN, "Tiles open windows"},
    Entry{CM_ARRANGEICONS, "Arranges iconic windows along bottom"},
    Entry{CM_CLOSECHILDREN, "Closes all open child windows"},
    Entry{IndicatorTexts, "EXT|CAPS|NUM|SCRL|OVR|REC"},
    Entry{IndicatorBlanks, "   |    |   |    |   |   "},
    Entry{PrintingCaption, "Printing"},
    Entry{PrintingNow, "Now printing"},
    Entry{PrintingTitleFormat, "%s on the"},
    Entry{PrintingDeviceFormat, "%s on %s"},
    Entry{PrintErrorCaption, "Print Error"},
    Entry{PrintErrorFormat, "'%s' not printed. %s."},
    Entry{PrintErrorGeneral, "Error encountered during print"},
    Entry{PrintErrorCanceled, "Printing canceled"},
    Entry{PrintErrorAborted, "Printing aborted in Print Manager"},
    Entry{PrintErrorDiskSpace, "Out of disk space"},
    Entry{PrintErrorMemory, "Out of memory"},
};

// Stops the build when an entry is out of order, which would otherwise make the search miss texts
// that are in the table. Two entries with the same number would pass this check, and a lookup
// would then return the earlier one.
static_assert(std::is_sorted(strings.begin(), strings.end(),
                             [](const Entry &a, const Entry &b) { return a.first < b.first; }));

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run and nobody has
// to free it.
std::optional<std::string_view> LoadString(int id)
{
    // Finds the first entry whose number is not below id, which need not be id itself: 32532 lands
    // on PrintingCaption, 32600.
    const auto found = std::lower_bound(strings.begin(), strings.end(), id,
                                        [](const Entry &entry, int key) { return entry.first < key; });
    // The end test must come first, since 32611 lies past the last entry and leaves nothing to
    // read. The second test turns away gaps such as 32532.
    if (found == strings.end() || found->first != id)
        return std::nullopt;
    return found->second;
}

} // namespace resources
