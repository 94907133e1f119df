#pragma once
// The frame's status bar: a text area at the left taking all free width,
// where hints show, and key-mode indicators at the right end.
//
// Each indicator shows its mode's text while the mode is on and its blank
// while it is off, and is as wide as the wider of the two. Texts and blanks
// are given as '|'-separated fields for all six modes, in the order of
// `Mode`. Caps, Num and Scroll Lock presses reaching the program flip their
// indicators, and at idle they are corrected from the keys' real toggle
// states where the platform can tell them; an Insert press without Ctrl
// and Shift flips OVR, which starts off.

#include "framework/TGadget.h"

#include <QStatusBar>

#include <array>
#include <string_view>

class QKeyEvent;
class QLabel;

class TStatusBar : public QStatusBar {
public:
    enum Mode {
        ExtendSelection,
        CapsLock,
        NumLock,
        ScrollLock,
        Overtype,
        RecordingMacro,
        ModeCount
    };
    enum ModeIndicators : unsigned {
        NoIndicators = 0,
        ExtendSelectionIndicator = 1u << ExtendSelection,
        CapsLockIndicator = 1u << CapsLock,
        NumLockIndicator = 1u << NumLock,
        ScrollLockIndicator = 1u << ScrollLock,
        OvertypeIndicator = 1u << Overtype,
        RecordingMacroIndicator = 1u << RecordingMacro,
        KeyboardIndicators = CapsLockIndicator | NumLockIndicator | ScrollLockIndicator | OvertypeIndicator,
    };

    TStatusBar(QWidget *parent, TGadget::Border border, unsigned modeIndicators, std::string_view texts,
               std::string_view blanks);

    void SetHintText(const QString &text);
    QString GetHintText() const;

    bool HasModeIndicator(Mode mode) const { return indicators_[mode] != nullptr; }
    bool GetModeIndicator(Mode mode) const { return on_[mode]; }
    void SetModeIndicator(Mode mode, bool on);
    void ToggleModeIndicator(Mode mode) { SetModeIndicator(mode, !on_[mode]); }
    // What the indicator shows now; empty where the bar has none.
    QString GetIndicatorText(Mode mode) const;

    // A key press that reached the program.
    void PreProcessKey(const QKeyEvent &key);
    // Corrects CAPS, NUM and SCRL from the keys' toggle states.
    void IdleAction();

private:
    QLabel *hintArea_;
    std::array<QLabel *, ModeCount> indicators_{};
    std::array<QString, ModeCount> texts_;
    std::array<QString, ModeCount> blanks_;
    std::array<bool, ModeCount> on_{};
};
