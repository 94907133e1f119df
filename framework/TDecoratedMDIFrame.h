#pragma once
// The main frame of an MDI program: a menu bar built from its resource, an
// accelerator table, decorations docked at its top and bottom (toolbar,
// status bar), and the document area, a TMDIClient, filling the rest.
//
// Menus: each item is enabled by the command enabling just before its menu
// opens; choosing one posts its command to the frame. With menu-selection
// tracking on, the status bar shows the hint of the highlighted item (the
// string numbered like its command), of a highlighted menu title (the
// string numbered one below the menu's first command) or nothing
// (separators, the Window menu's list of documents); the hint goes when
// the menu closes.
//
// The menu that holds Cascade, Tile or Arrange Icons lists the open
// document windows at its end, as commands 32001 and up; choosing one
// activates that window. Beyond nine, "More Windows..." (the command after
// the ninth) offers all of them in a chooser.
//
// The caption is the frame's title, with " - [document title]" added while
// the active document window is maximised.

#include "framework/TAccelerators.h"
#include "framework/TFrameWindow.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QColor;
class QIcon;
class QMdiSubWindow;
class QMenu;
class TControlBar;
class TMDIClient;
class TStatusBar;
class TSystemMenu;
class QDragEnterEvent;
class QDropEvent;

namespace resources {
struct MenuDescriptor;
}

class TDecoratedMDIFrame : public TFrameWindow {
public:
    enum class Location {
        Top,
        Bottom
    };
    // The string with a number, or nothing; resources::LoadString fits.
    using StringLookup = std::function<std::optional<std::string_view>(int id)>;

    static constexpr int NoHint = -1;
    static constexpr int FirstChildId = 32001;
    static constexpr int MaxListedChildren = 9;
    static constexpr int MoreWindowsId = FirstChildId + MaxListedChildren;
    static constexpr int MaxHintLength = 127;

    TDecoratedMDIFrame(const QString &title, TMDIClient *client, bool trackMenuSelection = false);
    ~TDecoratedMDIFrame() override;

    DECLARE_RESPONSE_TABLE(TDecoratedMDIFrame);

    TMDIClient *GetMDIClient() const { return mdiClient_; }

    // The frame's own title; the caption adds the maximised document's.
    void SetCaption(const QString &title);
    const QString &GetCaption() const { return caption_; }

    // Replaces the menu bar with the descriptor's menus; the descriptor
    // must outlive the frame.
    void AssignMenu(const resources::MenuDescriptor &menu);
    // The menu bar's item with that command, or null.
    QAction *FindMenuItem(int id) const;

    void SetAcceleratorTable(std::span<const resources::Accelerator> table);
    const TAccelerators &GetAcceleratorTable() const { return accelerators_; }

    void SetHintStrings(StringLookup lookup) { strings_ = std::move(lookup); }
    bool GetTrackMenuSelection() const { return trackMenuSelection_; }

    void SetIcon(const QIcon &icon);
    // The background of the document area.
    void SetBkgndColor(const QColor &color);
    // The system colour of the application workspace.
    static QColor ApplicationWorkspaceColor();

    // Docks a decoration at the top or bottom edge; the frame takes it over.
    // Status bars go to the bottom, tool bars where asked, other widgets in
    // a fixed holder bar where asked.
    void Insert(QWidget &decoration, Location where);
    TControlBar *GetControlBar() const { return controlBars_.empty() ? nullptr : controlBars_.front(); }
    TStatusBar *GetStatusBar() const { return statusBar_; }

    // Shows the hint of a command in the status bar; NoHint clears it.
    void SetHintCommand(int id);
    void SetHintText(const QString &text);

    // Where commands start: the focused window inside the active document
    // window, else the active document's client (its editor), else the
    // document area, else the frame.
    TWindow &GetCommandTarget() override;

    // Called by the application for each event taken from the queue before
    // anyone else sees it: for keys pressed in this frame's window the
    // accelerators, Alt+F4, the system menu's keys (Alt+Space, Alt+Minus)
    // and the document keys (Ctrl+F6 and Ctrl+Shift+F6 next and previous,
    // Ctrl+F4 close); every other key press reaches the status bar's key
    // indicators. True swallows the event.
    virtual bool PreProcessMsg(QObject *receiver, QEvent *event);
    // Called when the program falls idle: enables the toolbar buttons and
    // corrects the status bar's lock indicators.
    virtual void IdleAction();

    void CmExit();

    // The frame's own system menu with the standard items, made with the frame.
    TSystemMenu &GetSystemMenu();
    // A system command (from the system menu or its keys): offered to the
    // routing path first, which ends at the application object; by default
    // the standard items' work is done here.
    void SysCommand(int command);
    // Restore, move, size, minimise, maximise and close; nothing for other numbers.
    void DefaultSysCommand(int command);

    // Files dropped on the frame are offered to the routing path as
    // TDropFilesArgs.
    void DragAcceptFiles(bool accept);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Asks the application (for its main window) or the frame whether it may close.
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // No right-click menu of toolbars.
    QMenu *createPopupMenu() override { return nullptr; }

private:
    bool DocumentKey(int key, Qt::KeyboardModifiers modifiers);
    void ConnectMenu(QMenu &menu, bool topLevel);
    void EnableMenuItems(QMenu &menu);
    void ShowMenuHint(QAction *action);
    void ShowMenuTitleHint(QMenu &menu);
    bool IsWindowMenu(const QMenu &menu) const;
    void RebuildWindowList(QMenu &menu);
    void ActivateListedChild(int number);
    void CmMoreWindows();
    template <int N> void CmActivateChild() { ActivateListedChild(N); }
    void WatchChild(QMdiSubWindow *child);
    QString DesiredCaption() const;
    void UpdateCaption();

    TMDIClient *mdiClient_;
    QString caption_;
    bool trackMenuSelection_;
    bool settingCaption_ = false;
    TAccelerators accelerators_;
    StringLookup strings_;
    std::vector<TControlBar *> controlBars_;
    TStatusBar *statusBar_ = nullptr;
    std::vector<QAction *> windowList_;
    TSystemMenu *systemMenu_ = nullptr;
};
