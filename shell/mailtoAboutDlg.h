#pragma once
// The About dialog: the program's name and version, and a small animation
// of its icon every half second while it is open.

#include "framework/TDialog.h"

#include <cstdint>

class mailtoAboutDlg : public TDialog {
public:
    explicit mailtoAboutDlg(QWidget *parent, int templateId);
    ~mailtoAboutDlg() override;

    DECLARE_RESPONSE_TABLE(mailtoAboutDlg);

    void EvTimer(TTimerEventArgs &args);

    // The icon resource the icon control shows now.
    int ShownIcon() const { return shownIcon_; }
    // The animation's timer; 0 when none could be had.
    int TimerId() const { return timer_; }

    std::int16_t AnimationFrame = 5;

protected:
    bool SetupWindow() override;

private:
    int timer_ = 0;
    int shownIcon_;
};
