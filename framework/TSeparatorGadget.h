#pragma once
// A blank gap between groups of buttons, `size` window-border widths wide
// and high.

#include "framework/TGadget.h"

#include <QWidget>

class TSeparatorGadget : public QWidget, public TGadget {
public:
    explicit TSeparatorGadget(int size = 6);

    QWidget &GetWidget() override { return *this; }

    // The width of a window border in pixels.
    static int BorderWidth();
};
