/*
 * Program's constructor puts the whole window together and shows it, and Open() then adds
 * documents to it. A command from the toolbar goes through the frame to an editor's response
 * table, whose handler adds the id to `calls`. That list is shared by all programs and emptied
 * whenever one is built, so a test should have one Program at a time. The menu, accelerator and
 * string tables are built on first use and stay alive until the process ends, so references and
 * views into them remain valid.
 */
#pragma once
// A small program for the frame's tests: an application object, a decorated
// MDI frame with a menu, accelerators, hints, a toolbar and a status bar,
// and documents whose editors answer a few commands and record them.

#include "framework/CommandIds.h"
#include "framework/TApplication.h"
#include "framework/TButtonGadget.h"
#include "framework/TControlBar.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TMDIChild.h"
#include "framework/TMDIClient.h"
#include "framework/TSeparatorGadget.h"
#include "framework/TStatusBar.h"

#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>

#include <map>
#include <string>
#include <vector>

namespace fixture {

// `inline` makes this one list for all source files that include the header, so editors and tests
// see the same entries.
inline std::vector<int> calls; // commands the editors carried out, in order

// The widget base comes first because bases are built in this order: TWindow's constructor is
// given a reference to a widget that already exists.
class Editor : public QPlainTextEdit, public TWindow {
public:
    Editor() : TWindow(static_cast<QWidget &>(*this)) { }
    DECLARE_RESPONSE_TABLE(Editor);

    template <int Id> void Record() { calls.push_back(Id); }
    // Undo is the only command here with an enabler of its own; a test clears undoAllowed to have
    // it greyed while the handler stays in the table.
    void UndoEnable(TCommandEnabler &ce) { ce.Enable(undoAllowed); }
    // A test clears mayClose to make this document refuse to close.
    bool CanClose() override { return mayClose; }

    bool undoAllowed = true;
    bool mayClose = true;
};

// Marked `inline` because the table is defined in a header; several source files including it
// would otherwise define it twice. Copy has no entry, so the editor leaves that command
// unanswered.
inline DEFINE_RESPONSE_TABLE(Editor, TWindow, EvCommand(CM_EDITPASTE, &Editor::Record<CM_EDITPASTE>),
                             EvCommand(CM_EDITUNDO, &Editor::Record<CM_EDITUNDO>),
                             EvCommandEnable(CM_EDITUNDO, &Editor::UndoEnable),
                             EvCommand(CM_EDITCUT, &Editor::Record<CM_EDITCUT>),
                             EvCommand(CM_EDITFINDNEXT, &Editor::Record<CM_EDITFINDNEXT>),
                             EvCommand(CM_EDITPASTEMAILTO, &Editor::Record<CM_EDITPASTEMAILTO>),
                             EvCommand(CM_EDITCLEAR, &Editor::Record<CM_EDITCLEAR>))

    using Item = resources::MenuItem;
using Kind = resources::MenuItem::Kind;

// The braces fill the item in order: kind, id, text, greyed state and, for a popup, its items.
// Separators and popups carry the id 0.
inline Item Command(int id, std::string_view text, bool greyed = false)
{
    return {Kind::Command, id, text, greyed, {}};
}
inline Item Separator() { return {Kind::Separator, 0, {}, false, {}}; }
inline Item Popup(std::string_view text, std::vector<Item> items)
{
    return {Kind::Popup, 0, text, false, std::move(items)};
}

inline const resources::MenuDescriptor &Menu()
{
    // Undo, Cut, Paste, Next, Cascade and Tile start greyed, while New, Exit, Replace and Contents
    // do not, so tests can compare items of both kinds.
    static const resources::MenuDescriptor menu{
        {
            Popup("&File", {Command(CM_FILENEW, "&New"), Separator(), Command(CM_EXIT, "E&xit\tAlt+F4")}),
            Popup("&Edit",
                  {Command(CM_EDITUNDO, "&Undo\tCtrl+Z", true), Separator(), Command(CM_EDITCUT, "Cu&t\tCtrl+X", true),
                   Command(CM_EDITPASTE, "&Paste and View\tCtrl+V", true)}),
            Popup("&Search", {Command(CM_EDITFINDNEXT, "&Next\bF3", true), Command(CM_EDITREPLACE, "&Replace...")}),
            Popup("&Window", {Command(CM_CASCADECHILDREN, "&Cascade", true), Command(CM_TILECHILDREN, "&Tile", true)}),
            Popup("&Help", {Command(CM_HELPCONTENTS, "&Contents")}),
        },
        {1, 2, 0, 0, 1, 1}};
    return menu;
}

inline const std::vector<resources::Accelerator> &Accelerators()
{
    using A = resources::Accelerator;
    // The Character entries hold control codes, which are a letter's place in the alphabet: Ctrl+X
    // is 24, Ctrl+V is 22 and Ctrl+Z is 26, matching the menu texts. The VirtualKey entries hold
    // Qt key codes instead.
    static const std::vector<A> table{
        {A::Kind::Character, 24, false, false, CM_EDITCUT},
        {A::Kind::Character, 22, false, false, CM_EDITPASTE},
        {A::Kind::Character, 26, false, false, CM_EDITUNDO},
        {A::Kind::VirtualKey, Qt::Key_Delete, true, false, CM_EDITCLEAR},
        {A::Kind::VirtualKey, Qt::Key_F3, false, false, CM_EDITFINDNEXT},
        {A::Kind::VirtualKey, Qt::Key_Insert, false, true, CM_EDITPASTEMAILTO},
    };
    return table;
}

inline const std::string LongHint(200, 'h');

inline std::optional<std::string_view> String(int id)
{
    // An id one below a popup's first command holds the hint for the popup itself: CM_FILENEW - 1
    // describes the File menu. Search and Help have no such entry.
    static const std::map<int, std::string> strings{
        {CM_FILENEW - 1, "File/document operations"},
        {CM_FILENEW, "Creates a new document"},
        {CM_EDITUNDO - 1, "Edit operations"},
        {CM_EDITUNDO, "Reverses the last edit operation, if possible"},
        {CM_EDITCUT, "Cuts the selected text and puts it on the Clipboard"},
        {CM_EDITCOPY, "Copies the selection and puts it on the Clipboard"},
        {CM_EDITPASTE, LongHint},
        {CM_CASCADECHILDREN - 1, "Window arrangement and selection"},
        {32001, "a document entry has no hint"},
        {32530, "EXT|CAPS|NUM|SCRL|OVR|REC"},
        {32531, "   |    |   |    |   |   "},
    };
    const auto found = strings.find(id);
    if (found == strings.end())
        return std::nullopt;
    // Returns a view into the static map, not into a temporary, so it outlives the call.
    return found->second;
}

// The frame of a program, owned by its application object.
struct Program {
    Program()
    {
        // Drops what an earlier test's editors recorded.
        calls.clear();
        client = new TMDIClient;
        frame = new TDecoratedMDIFrame(QStringLiteral("Varnolt"), client, true);
        frame->AssignMenu(Menu());
        frame->SetAcceleratorTable(Accelerators());
        frame->SetHintStrings(&String);

        toolbar = new TControlBar(frame);
        // The order of these calls fixes the indexes that the toolbar tests use, so a new gadget
        // belongs at the end.
        toolbar->Insert(*new TButtonGadget(Bitmap(20), CM_EDITCUT));
        toolbar->Insert(*new TSeparatorGadget(6));
        toolbar->Insert(*new TSeparatorGadget(6));
        toolbar->Insert(*new TButtonGadget(Bitmap(20), CM_EDITCOPY));
        toolbar->Insert(*new TButtonGadget(Bitmap(60), CM_FILENEW));
        toolbar->SetHintMode(TControlBar::HintMode::EnterHints);
        frame->Insert(*toolbar, TDecoratedMDIFrame::Location::Top);

        // Both strings have six fields parted by '|', one for each indicator; the second is the
        // blank counterpart of the first. String() must know both ids, as its results are used
        // unchecked.
        status = new TStatusBar(frame, TGadget::Border::Recessed, TStatusBar::KeyboardIndicators, *String(32530),
                                *String(32531));
        frame->Insert(*status, TDecoratedMDIFrame::Location::Bottom);

        app.SetMainWindow(frame);
        frame->Create();
        frame->resize(640, 480);
        frame->show();
        // Keyboard focus belongs to the active window, so Open() needs this for its setFocus to
        // take effect.
        QApplication::setActiveWindow(frame);
        // Handles the events raised by showing the frame, so a test starts with a settled layout.
        QCoreApplication::processEvents();
    }

    static QPixmap Bitmap(int width)
    {
        QPixmap bitmap(width, 20);
        bitmap.fill(Qt::darkCyan);
        return bitmap;
    }

    // Opens a document whose editor takes the focus.
    Editor *Open(const std::string &title, bool maximized = false)
    {
        auto *editor = new Editor;
        auto *child = new TMDIChild(*client, title, editor);
        // The child joins the client before the editor asks for focus, since a widget outside a
        // shown window cannot take it yet.
        client->CreateChild(child, maximized);
        editor->setFocus();
        QCoreApplication::processEvents();
        return editor;
    }

    QString Hint() const { return status->GetHintText(); }

    // Built before the constructor's body makes any window. It owns the frame, which goes with it,
    // so the raw pointers below are not deleted here and must not be used once the Program is
    // gone.
    TApplication app{"Varnolt"};
    TMDIClient *client;
    TDecoratedMDIFrame *frame;
    TControlBar *toolbar;
    TStatusBar *status;
};

} // namespace fixture
