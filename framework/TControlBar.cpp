/*
 * Lays gadgets out in a row, enables or greys its buttons, and turns mouse movement into status
 * bar hints. Mouse events come in through event() for the bar itself and through eventFilter() for
 * inserted gadgets; both pass screen coordinates to TrackMouse, which applies the hint mode.
 * ShowHint remembers the last gadget and tells the frame. The events are not swallowed, so the
 * buttons still get their clicks.
 */
#include "framework/TControlBar.h"

#include "framework/CommandRouting.h"
#include "framework/TButtonGadget.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TGadget.h"
#include "framework/TGadgetWindowFont.h"

#include <QLayout>
#include <QMouseEvent>

TControlBar::TControlBar(QWidget *parent) : QToolBar(parent)
{
    setOrientation(Qt::Horizontal);
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setFont(TGadgetWindowFont(10));
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    if (layout())
        layout()->setSpacing(0);
}

void TControlBar::Insert(TGadget &gadget)
{
    QWidget &widget = gadget.GetWidget();
    widget.setMouseTracking(true);
    // Lets the bar see the presses and moves that Qt delivers to the gadget's widget instead of to
    // the bar.
    widget.installEventFilter(this);
    addWidget(&widget);
    gadgets_.push_back(&gadget);
}

void TControlBar::CommandEnable(TWindow &start)
{
    // Gadgets that are not a TButtonGadget keep whatever state they have.
    for (TGadget *gadget : gadgets_)
        if (auto *button = dynamic_cast<TButtonGadget *>(gadget))
            button->setEnabled(RouteCommandEnable(start, button->GetId()).IsEnabled());
}

TGadget *TControlBar::GadgetAt(const QPoint &globalPos) const
{
    for (TGadget *gadget : gadgets_) {
        QWidget &widget = gadget->GetWidget();
        // A hidden widget keeps its geometry, so without the visibility test it could still be
        // hit.
        if (widget.isVisible() && widget.rect().contains(widget.mapFromGlobal(globalPos)))
            return gadget;
    }
    return nullptr;
}

void TControlBar::ShowHint(const TGadget *gadget)
{
    const int id = gadget ? gadget->GetId() : 0;
    // hintShown_ tells a null already reported from nothing reported yet: the first null still
    // clears the status bar, while repeated moves over one gadget stop here.
    if (hintShown_ && hinted_ == gadget)
        return;
    hinted_ = gadget;
    hintShown_ = true;
    if (auto *frame = dynamic_cast<TDecoratedMDIFrame *>(window()))
        frame->SetHintCommand(id > 0 ? id : TDecoratedMDIFrame::NoHint);
}

void TControlBar::TrackMouse(const QPoint &globalPos, bool pressed)
{
    switch (hintMode_) {
    case HintMode::None:
        return;
    case HintMode::PressHints:
        if (pressed)
            ShowHint(GadgetAt(globalPos));
        return;
    case HintMode::EnterHints:
        ShowHint(GadgetAt(globalPos));
        return;
    }
}

bool TControlBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        TrackMouse(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), false);
        break;
    case QEvent::Leave:
        if (hintShown_)
            ShowHint(nullptr);
        break;
    default:
        break;
    }
    return QToolBar::event(event);
}

bool TControlBar::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        TrackMouse(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), false);
        break;
    case QEvent::MouseButtonPress:
        TrackMouse(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), true);
        break;
    case QEvent::MouseButtonRelease:
        // EnterHints goes by the mouse's position alone, so a release leaves its hint standing.
        if (hintMode_ == HintMode::PressHints && hintShown_)
            ShowHint(nullptr);
        break;
    default:
        break;
    }
    return false;
}
