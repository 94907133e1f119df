#pragma once
// The font of toolbars and status bars: "MS Sans Serif" where it is
// installed, else the desktop's sans-serif; normal weight, variable pitch.

#include <QFont>

class TGadgetWindowFont : public QFont {
public:
    explicit TGadgetWindowFont(int pointSize = 10);
};
