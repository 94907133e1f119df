// The frame's system-menu additions, Always on Top, and the screen saver.

#include "shell/mailtoApp.h"

#include "documents/mailtoMDIClient.h"
#include "framework/CommandIds.h"
#include "framework/MenuItemState.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TSystemMenu.h"
#include "platform/Clipboard.h"
#include "platform/ScreenSaver.h"

#include <QMenu>
#include <QMenuBar>

// The ids appended here come back through HandleSystemCommand, so an item added to the table also
// needs a case there, unless the frame's default handling is enough.
void mailtoApp::ExtendSystemMenu(TDecoratedMDIFrame &frame)
{
    TSystemMenu &menu = frame.GetSystemMenu();
    const struct {
        int id; // 0 for a separator
        const char *text;
    } additions[] = {
        {0, nullptr},
        {CM_EDITPASTE, "&Paste and View"},
        {CM_EDITPASTEMAILTO, "Paste and Translat&e"},
        {0, nullptr},
        {SC_SCREENSAVE, "&Launch Screen Saver"},
        {0, nullptr},
        {CM_ALWAYSONTOP, "Always on &Top"},
        {0, nullptr},
        {CM_HELPCONTENTS, "&Help Contents"},
        {CM_HELPABOUT, "&About"},
    };
    for (const auto &item : additions) {
        if (item.id)
            menu.AppendItem(item.id, QString::fromLatin1(item.text));
        else
            menu.AppendSeparator();
    }
}

// Leaving the switch does not end the handling: a command dealt with there still goes on to
// DefaultSysCommand at the end. Only the screen saver returns before that.
void mailtoApp::HandleSystemCommand(TSysCommandArgs &args)
{
    TDecoratedMDIFrame *frame = GetFrame();
    const int c = args.command;
    switch (c) {
    case CM_ALWAYSONTOP:
        ToggleAlwaysOnTop();
        break;
    case CM_HELPCONTENTS:
        ShowHelpContents();
        break;
    case CM_HELPABOUT:
        ShowAboutBox();
        break;
    case CM_EDITPASTE:
    case CM_EDITPASTEMAILTO:
        // As if chosen in the Edit menu: to the editor of the active document.
        if (frame)
            frame->SendCommand(c);
        break;
    default:
        break;
    }
    // Windows keeps the low four bits of a system command for its own use, so they are masked off
    // first: SC_SCREENSAVE | 2 still starts the screen saver.
    if ((c & ~0xF) == SC_SCREENSAVE) {
        platform::ActivateScreenSaver();
        return;
    }
    if (frame)
        frame->DefaultSysCommand(c);
}

void mailtoApp::ToggleAlwaysOnTop()
{
    TDecoratedMDIFrame *frame = GetFrame();
    if (!frame)
        return;
    QWidget &bar = *frame->menuBar();
    QWidget &system = frame->GetSystemMenu().Menu();
    const unsigned m = GetMenuState(bar, CM_ALWAYSONTOP);
    const unsigned s = GetMenuState(system, CM_ALWAYSONTOP);
    // Both states with other flags (a missing or greyed item): nothing changes.
    bool topmost;
    // The two menus may disagree, and an unchecked item in either one wins. With the bar checked
    // and the system menu unchecked, topmost becomes true; with the bar checked and the system
    // item greyed, it becomes false.
    if (m == MF_ENABLED || s == MF_ENABLED)
        topmost = true;
    else if (m == MF_CHECKED || s == MF_CHECKED)
        topmost = false;
    else
        return;
    // Both marks and the window change together, so the next toggle starts from menus that agree.
    CheckMenuItem(bar, CM_ALWAYSONTOP, topmost);
    CheckMenuItem(system, CM_ALWAYSONTOP, topmost);
    frame->SetTopmost(topmost);
}

void mailtoApp::RefreshSystemMenu(TInitMenuArgs &)
{
    TDecoratedMDIFrame *frame = GetFrame();
    if (!frame)
        return;
    const bool clipboardText = platform::clipboard::HasText();
    // The cast gives null for a missing client as well as for one of another type, and both count
    // as no active document.
    auto *client = dynamic_cast<mailtoMDIClient *>(frame->GetMDIClient());
    const bool activeDocument = client && client->GetActiveMDIChild();
    QWidget &system = frame->GetSystemMenu().Menu();
    // Both paste commands need text to insert and a document to receive it; with either lacking,
    // they are greyed.
    EnableMenuItem(system, CM_EDITPASTE, clipboardText && activeDocument);
    EnableMenuItem(system, CM_EDITPASTEMAILTO, clipboardText && activeDocument);
}
