#pragma once
// A plain command button of a control bar: its bitmap, its command number.
// It starts disabled; command enabling at idle decides its state. A click
// posts its command to the frame it sits in. It is drawn raised, sunken
// while pressed, and greyed as an embossed picture.

#include "framework/TGadget.h"

#include <QToolButton>

class QPaintEvent;
class QPixmap;

class TButtonGadget : public QToolButton, public TGadget {
public:
    TButtonGadget(const QPixmap &bitmap, int commandId);

    QWidget &GetWidget() override { return *this; }

    // A tool bar lays its buttons out at its own icon size; this one's size
    // follows its bitmap instead (About's is three times as wide).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PostCommandToFrame();
};
