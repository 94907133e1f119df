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
inline constexpr int AboutDialog = 22000;
inline constexpr int AboutIconControl = 335;

// The printing progress dialog and its failure box: caption, lines, formats
// and the reasons that fill the second %s of PrintErrorFormat.
inline constexpr int PrintingCaption = 32600;      // "Printing"
inline constexpr int PrintingNow = 32601;          // "Now printing"
inline constexpr int PrintingTitleFormat = 32602;  // "%s on the"
inline constexpr int PrintingDeviceFormat = 32603; // "%s on %s"
inline constexpr int PrintErrorCaption = 32604;    // "Print Error"
inline constexpr int PrintErrorFormat = 32605;     // "'%s' not printed. %s."
inline constexpr int PrintErrorGeneral = 32606;
inline constexpr int PrintErrorCanceled = 32607;
inline constexpr int PrintErrorAborted = 32608;
inline constexpr int PrintErrorDiskSpace = 32609;
inline constexpr int PrintErrorMemory = 32610;

struct MenuItem {
    enum class Kind {
        Command,
        Separator,
        Popup
    };
    Kind kind = Kind::Command;
    int id = 0;            // the command number; 0 for separators and popups
    std::string_view text; // with '&' mnemonics; "\t" or "\b" before the key text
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
    enum class Kind {
        Character,
        VirtualKey
    };
    Kind kind;
    int key;              // a control character (1 to 26), or a Qt::Key for a virtual key
    bool control = false; // virtual keys only: the modifiers that must be held
    bool alt = false;
    int command;
};

// The menu with that number, or nothing.
const MenuDescriptor *LoadMenu(int id);
std::span<const Accelerator> LoadAccelerators(int id);
// The string with that number, or nothing when the table has none.
std::optional<std::string_view> LoadString(int id);

// A dialog template; coordinates and sizes in dialog units.
struct DialogControl {
    enum class Kind {
        CenteredText,
        LeftText,
        Icon,
        BlackFrame,
        DefaultButton
    };
    Kind kind;
    int id;                // -1 for controls nobody addresses
    std::string_view text; // for Icon: empty; see icon
    int x, y, width, height;
    int icon = 0; // for Icon: the icon resource shown when the dialog opens
};

struct DialogTemplate {
    std::string_view caption;
    std::string_view fontName;
    int pointSize;
    int x, y, width, height;
    bool systemMenu; // popup with caption bar and modal frame either way
    std::span<const DialogControl> controls;
};

// The dialog template with that number, or nothing.
const DialogTemplate *LoadDialog(int id);

QIcon LoadIcon(int id);     // null icon when there is none
QPixmap LoadBitmap(int id); // toolbar bitmaps, numbered like their commands
QCursor LoadCursor(int id);

// The help book "varnolt.hlp": its contents page, its page on using help, and
// the topic page of a context number (every command number has one).
QUrl HelpContentsPage();
QUrl HelpOnHelpPage();
std::optional<QUrl> HelpTopicPage(int contextNumber);

} // namespace resources
