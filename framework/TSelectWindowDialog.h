#pragma once
// The chooser behind the Window menu's "More Windows...": every document
// window by its title, the active one selected.

#include <QStringList>

class QWidget;

class TSelectWindowDialog {
public:
    // The position of the chosen title in `titles`, or -1 for Cancel.
    static int Execute(QWidget *owner, const QStringList &titles, int active);
};
