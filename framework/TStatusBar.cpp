/*
 * Lays out one stretching hint label and a fixed-width label for each mode whose bit is set, then
 * keeps those labels in step with a per-mode on/off state. Key presses, idle corrections and
 * direct calls all end in SetModeIndicator, which records the state and then updates the label if
 * there is one. Modes without a label therefore still keep a state that can be read and toggled.
 */
#include "framework/TStatusBar.h"

#include "framework/TGadgetWindowFont.h"
#include "platform/KeyState.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Empty fields are kept, so each later field stays at its mode's position: "A||C" gives "A", ""
// and "C".
QStringList Fields(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).split(QChar('|'));
}

void SetBorder(QLabel &label, TGadget::Border border)
{
    switch (border) {
    case TGadget::Border::None:
        label.setFrameStyle(QFrame::NoFrame);
        break;
    case TGadget::Border::Plain:
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case TGadget::Border::Raised:
    case TGadget::Border::Embossed:
        label.setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case TGadget::Border::Recessed:
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    label.setLineWidth(1);
    label.setMargin(1);
}

} // namespace

TStatusBar::TStatusBar(QWidget *parent, TGadget::Border border, unsigned modeIndicators, std::string_view texts,
                       std::string_view blanks)
    : QStatusBar(parent), hintArea_(new QLabel(this))
{
    setFont(TGadgetWindowFont(10));
    setSizeGripEnabled(false);
    SetBorder(*hintArea_, border);
    hintArea_->setTextFormat(Qt::PlainText);
    // An explicit minimum replaces the one QLabel derives from its text, so a long hint is cut off
    // rather than forcing the frame wider.
    hintArea_->setMinimumWidth(1);
    addWidget(hintArea_, 1);

    const QStringList textFields = Fields(texts);
    const QStringList blankFields = Fields(blanks);
    const QFontMetrics metrics(font());
    for (int mode = 0; mode < ModeCount; ++mode) {
        // Fields missing at the end become empty strings, and surplus ones are ignored.
        texts_[mode] = mode < textFields.size() ? textFields[mode] : QString();
        blanks_[mode] = mode < blankFields.size() ? blankFields[mode] : QString();
        if (!(modeIndicators & (1u << mode)))
            continue;
        auto *label = new QLabel(blanks_[mode], this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font());
        SetBorder(*label, border);
        label->setAlignment(Qt::AlignCenter);
        // The width is fixed for both states, so toggling never shifts the neighbours. With texts
        // 30 and 20 pixels wide, a frame of 1 and a margin of 1, it is 30 + 2 * (1 + 1) + 4 = 38.
        // SetBorder has to run first, because it sets the frame and margin read here.
        const int textWidth =
            std::max(metrics.horizontalAdvance(texts_[mode]), metrics.horizontalAdvance(blanks_[mode]));
        label->setFixedWidth(textWidth + 2 * (label->frameWidth() + label->margin()) + 4);
        indicators_[mode] = label;
        addPermanentWidget(label);
    }
    // Without a size grip the last indicator would touch the frame's edge,
    // its right border lost in it: it keeps the room the indicators keep
    // from each other.
    const int gap = layout() ? layout()->spacing() : 0;
    setContentsMargins(0, 0, std::max(gap, 2), 0);
}

void TStatusBar::SetHintText(const QString &text)
{
    if (hintArea_->text() != text)
        hintArea_->setText(text);
}

QString TStatusBar::GetHintText() const { return hintArea_->text(); }

void TStatusBar::SetModeIndicator(Mode mode, bool on)
{
    on_[mode] = on;
    if (QLabel *label = indicators_[mode]) {
        const QString &shown = on ? texts_[mode] : blanks_[mode];
        if (label->text() != shown)
            label->setText(shown);
    }
}

QString TStatusBar::GetIndicatorText(Mode mode) const
{
    return indicators_[mode] ? indicators_[mode]->text() : QString();
}

void TStatusBar::PreProcessKey(const QKeyEvent &key)
{
    // A held key repeats its press but toggles its lock only once.
    if (key.type() != QEvent::KeyPress || key.isAutoRepeat())
        return;
    switch (key.key()) {
    case Qt::Key_CapsLock:
        ToggleModeIndicator(CapsLock);
        break;
    case Qt::Key_NumLock:
        ToggleModeIndicator(NumLock);
        break;
    case Qt::Key_ScrollLock:
        ToggleModeIndicator(ScrollLock);
        break;
    case Qt::Key_Insert:
        // Ctrl+Insert and Shift+Insert are customary copy and paste keys, so they leave the mode
        // alone.
        if (!(key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            ToggleModeIndicator(Overtype);
        break;
    default:
        break;
    }
}

void TStatusBar::IdleAction()
{
    static constexpr std::pair<Mode, platform::ToggleKey> locks[] = {
        {CapsLock, platform::ToggleKey::CapsLock},
        {NumLock, platform::ToggleKey::NumLock},
        {ScrollLock, platform::ToggleKey::ScrollLock},
    };
    // A lock whose state cannot be read keeps what the key presses made of it.
    for (const auto &[mode, key] : locks)
        if (const std::optional<bool> state = platform::GetKeyToggleState(key); state && *state != on_[mode])
            SetModeIndicator(mode, *state);
}
