#include "framework/TSeparatorGadget.h"

TSeparatorGadget::TSeparatorGadget(int size)
{
    const int pixels = size * BorderWidth();
    setFixedSize(pixels, pixels);
}

// Windows' window border is one pixel on ordinary displays; Qt's device-
// independent pixels keep it one pixel of the logical screen.
int TSeparatorGadget::BorderWidth() { return 1; }
