#pragma once
// A plain command button of a control bar: its bitmap, its command number.
// It starts disabled; command enabling at idle decides its state. A click
// posts its command to the frame it sits in.

#include "framework/TGadget.h"

#include <QToolButton>

class QPixmap;

class TButtonGadget : public QToolButton, public TGadget {
public:
    TButtonGadget(const QPixmap &bitmap, int commandId);

    QWidget &GetWidget() override { return *this; }

private:
    void PostCommandToFrame();
};
