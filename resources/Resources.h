#pragma once
// The main program's resources, looked up by number as the program's code
// names them: menu 100, accelerator table 100, strings, icons, bitmaps, the
// help cursor and the About dialog's template values.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QCursor;
class QIcon;
class QPixmap;
class QUrl;

namespace resources {

inline constexpr int MainMenu = 100;
inline constexpr int MainAccelerators = 100;
inline constexpr int ApplicationIcon = 1001;
inline constexpr int DocumentIcon = 1002;
inline constexpr int HelpCursor = 24000;
inline constexpr int IndicatorTexts = 32530;
inline constexpr int IndicatorBlanks = 32531;

struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0;                  // the command number; 0 for separators and popups
    std::string_view text;       // with '&' mnemonics; "\t" or "\b" before the key text
    bool greyed = false;
    std::vector<MenuItem> items; // a popup's items
};

// A menu bar: its popups in order, and the six group counts that say how many
// of them belong to each group (File; Edit and Search; two empty; Window; Help).
struct MenuDescriptor {
    std::vector<MenuItem> popups;
    int groupCounts[6] = {};
};

struct Accelerator {
    enum class Kind { Character, VirtualKey };
    Kind kind;
    int key;             // a control character (1 to 26), or a Qt::Key for a virtual key
    bool control = false; // virtual keys only: the modifiers that must be held
    bool alt = false;
    int command;
};

// The menu with that number, or nothing.
const MenuDescriptor *LoadMenu(int id);
std::span<const Accelerator> LoadAccelerators(int id);
// The string with that number, or nothing when the table has none.
std::optional<std::string_view> LoadString(int id);

QIcon LoadIcon(int id);     // null icon when there is none
QPixmap LoadBitmap(int id); // toolbar bitmaps, numbered like their commands
QCursor LoadCursor(int id);

// The help book "varnolt.hlp": its contents page, its page on using help, and
// the topic page of a context number (every command number has one).
QUrl HelpContentsPage();
QUrl HelpOnHelpPage();
std::optional<QUrl> HelpTopicPage(int contextNumber);

} // namespace resources
