/*
 * Builds the frame's two decorations and docks them. The toolbar is driven by a table of command
 * ids: one id selects the button's bitmap, the command it carries, its accessible name from the
 * menu and its description from the string table. A new button therefore needs an entry in the
 * table and resources under the same number.
 */
#include "shell/BuildToolbar.h"

#include "framework/CommandIds.h"
#include "framework/TButtonGadget.h"
#include "framework/TControlBar.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TSeparatorGadget.h"
#include "framework/TStatusBar.h"
#include "resources/Resources.h"
#include "shell/StartupProbe.h"

#include <QAction>
#include <QPixmap>

namespace {

// 0 stands for a separator; they come in pairs.
constexpr int ToolbarLayout[] = {
    CM_FILENEW,
    CM_FILEOPENTRANSLATE,
    CM_FILEOPENVIEW,
    CM_FILESAVE,
    0,
    0,
    CM_EDITCUT,
    CM_EDITCOPY,
    CM_EDITPASTE,
    CM_EDITPASTEMAILTO,
    CM_EDITTRANSLATEALL,
    CM_EDITUNDO,
    0,
    0,
    CM_EDITFIND,
    CM_EDITFINDNEXT,
    0,
    0,
    CM_FILEPRINT,
    0,
    0,
    CM_HELPCONTENTS,
    0,
    0,
    CM_HELPABOUT,
};

// A screen reader reads a button by the name of its menu item, and the
// status bar's hint as its description.
void Describe(TButtonGadget &button, const TDecoratedMDIFrame &frame, int command)
{
    // The name is the menu text without shortcut, mnemonic mark and dots: "Cu&t\tCtrl+X" gives
    // "Cut", "&Open..." gives "Open". A command the frame's menu does not have leaves the name
    // unset, so the menu has to be in place before the toolbar is built.
    if (const QAction *item = frame.FindMenuItem(command))
        button.setAccessibleName(item->text()
                                     .section(QLatin1Char('\t'), 0, 0)
                                     .remove(QLatin1Char('&'))
                                     .remove(QStringLiteral("..."))
                                     .trimmed());
    if (const std::optional<std::string_view> hint = resources::LoadString(command))
        button.setAccessibleDescription(QString::fromUtf8(hint->data(), qsizetype(hint->size())));
}

} // namespace

void BuildToolbar(TDecoratedMDIFrame &frame)
{
    // Runs before anything is created, so an exception from here leaves no half-built bar behind.
    shell::ProbeStartupAllocation(shell::StartupAllocation::Toolbar);
    auto *bar = new TControlBar(&frame);
    for (int command : ToolbarLayout) {
        if (command) {
            auto *button = new TButtonGadget(resources::LoadBitmap(command), command);
            Describe(*button, frame, command);
            bar->Insert(*button);
        } else
            bar->Insert(*new TSeparatorGadget(6));
    }
    bar->SetHintMode(TControlBar::HintMode::EnterHints);
    frame.Insert(*bar, TDecoratedMDIFrame::Location::Top);
}

void BuildStatusBar(TDecoratedMDIFrame &frame)
{
    // A missing indicator string becomes empty text instead of stopping the start.
    auto *bar = new TStatusBar(&frame, TGadget::Border::Recessed, TStatusBar::KeyboardIndicators,
                               resources::LoadString(resources::IndicatorTexts).value_or(""),
                               resources::LoadString(resources::IndicatorBlanks).value_or(""));
    frame.Insert(*bar, TDecoratedMDIFrame::Location::Bottom);
}
