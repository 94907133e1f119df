#pragma once
// What the copy needs of the copy dialog: its three texts, its progress
// bar, and one waiting message handled after each block.

#include <string>

class QWidget;

namespace setup {

// The ids of the copy dialog's texts.
inline constexpr int copyDescriptionText = 102;
inline constexpr int copySourceText = 1001;
inline constexpr int copyDestinationText = 1002;

class CopyDialog {
public:
    virtual ~CopyDialog() = default;

    virtual void setItemText(int id, const std::string &text) = 0;
    // The bar's completed part is 3 pixels a percent; not limited to 100.
    virtual void drawProgress(int percent) = 0;
    // Handles at most one waiting message (the Cancel button's among them),
    // without waiting for one.
    virtual void dispatchOneMessage() = 0;
    // The owner of the copy's message boxes.
    virtual QWidget *window() = 0;
};

} // namespace setup
