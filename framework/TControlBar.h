#pragma once
// The frame's toolbar: one horizontal row of gadgets in their own font.
// With hints on mouse entry, the mouse resting on a button shows that
// button's hint in the frame's status bar, greyed button or not; anywhere
// else on the bar shows none.

#include <QToolBar>

#include <vector>

class TGadget;
class TWindow;

class TControlBar : public QToolBar {
public:
    enum class HintMode {
        None,
        PressHints,
        EnterHints
    };

    explicit TControlBar(QWidget *parent = nullptr);

    // Appends the gadget at the end; the bar takes it over.
    void Insert(TGadget &gadget);
    const std::vector<TGadget *> &GetGadgets() const { return gadgets_; }

    void SetHintMode(HintMode mode) { hintMode_ = mode; }
    HintMode GetHintMode() const { return hintMode_; }

    // Enables or greys each button as the command enabling from `start` says.
    void CommandEnable(TWindow &start);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Disabled buttons get no mouse events of their own, so the bar follows
    // the mouse itself.
    void TrackMouse(const QPoint &globalPos, bool pressed);
    TGadget *GadgetAt(const QPoint &globalPos) const;
    void ShowHint(const TGadget *gadget);

    std::vector<TGadget *> gadgets_;
    HintMode hintMode_ = HintMode::PressHints;
    const TGadget *hinted_ = nullptr;
    bool hintShown_ = false;
};
