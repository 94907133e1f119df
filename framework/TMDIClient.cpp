/*
 * Holds the document windows and carries out the menu commands that arrange or close them.
 * Arranging icons, closing and the shared command enabler all work from GetChildren, which leaves
 * out a child that is already closing; cascading and tiling are left to Qt.
 */
#include "framework/TMDIClient.h"

#include "framework/CommandIds.h"
#include "framework/TMDIChild.h"

#include <QRect>

#include <algorithm>
#include <new>

// clang-format off
DEFINE_RESPONSE_TABLE(TMDIClient, TWindow,
    EvCommand(CM_CASCADECHILDREN, &TMDIClient::CmCascadeChildren),
    EvCommandEnable(CM_CASCADECHILDREN, &TMDIClient::CmChildActionEnable),
    EvCommand(CM_TILECHILDREN, &TMDIClient::CmTileChildren),
    EvCommandEnable(CM_TILECHILDREN, &TMDIClient::CmChildActionEnable),
    EvCommand(CM_ARRANGEICONS, &TMDIClient::CmArrangeIcons),
    EvCommandEnable(CM_ARRANGEICONS, &TMDIClient::CmChildActionEnable),
    EvCommand(CM_CLOSECHILDREN, &TMDIClient::CmCloseChildren),
    EvCommandEnable(CM_CLOSECHILDREN, &TMDIClient::CmChildActionEnable))
// clang-format on

TMDIClient::TMDIClient(QWidget *parent) : QMdiArea(parent), TWindow(static_cast<QWidget &>(*this))
{
    setViewMode(QMdiArea::SubWindowView);
    // Qt passes a null window when no child is active any more, hence the check.
    connect(this, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *window) {
        if (window && window->widget())
            window->widget()->setFocus(Qt::OtherFocusReason);
    });
}

TMDIClient::~TMDIClient() = default;

TMDIChild *TMDIClient::GetActiveMDIChild() const
{
    // The current window stays the active document while another program
    // has the focus, as an MDI client keeps it.
    auto *child = qobject_cast<TMDIChild *>(currentSubWindow());
    return child && !child->IsClosing() ? child : nullptr;
}

std::vector<TMDIChild *> TMDIClient::GetChildren() const
{
    // The list is a copy, so a caller may destroy children while looping over it.
    std::vector<TMDIChild *> children;
    for (QMdiSubWindow *window : subWindowList(QMdiArea::CreationOrder))
        if (auto *child = qobject_cast<TMDIChild *>(window); child && !child->IsClosing())
            children.push_back(child);
    return children;
}

bool TMDIClient::CreateChild(TMDIChild *child, bool maximized)
{
    // The child joins the area before its set-up runs, so a failed set-up, running out of memory
    // included, must take it out again before deleting it.
    addSubWindow(child);
    bool created = false;
    try {
        created = child->Create();
    } catch (const std::bad_alloc &) {
        created = false;
    }
    if (!created) {
        removeSubWindow(child);
        delete child;
        return false;
    }
    if (maximized)
        child->showMaximized();
    else
        child->show();
    setActiveSubWindow(child);
    return true;
}

void TMDIClient::CascadeChildren() { cascadeSubWindows(); }

void TMDIClient::TileChildren() { tileSubWindows(); }

void TMDIClient::ArrangeIcons()
{
    const QRect area = viewport()->rect();
    int x = 0;
    // QRect's bottom is the last row inside the area: 299 for a height of 300. Adding 1 puts an
    // icon 30 high at y 270, flush with the edge.
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (TMDIChild *child : GetChildren()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        // In an area 500 wide, icons 200 wide go to x 0 and 200; a third would end at 600, so it
        // starts a row above, higher by the tallest icon so far.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        child->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

bool TMDIClient::CanClose()
{
    for (TMDIChild *child : GetChildren())
        if (!child->CanClose())
            return false;
    return true;
}

bool TMDIClient::CloseChildren()
{
    // Asking and destroying are separate passes; in a single one, the children before a refusal
    // would already be gone.
    if (!CanClose())
        return false;
    for (TMDIChild *child : GetChildren())
        child->Destroy();
    return true;
}

void TMDIClient::CmChildActionEnable(TCommandEnabler &ce) { ce.Enable(!GetChildren().empty()); }
