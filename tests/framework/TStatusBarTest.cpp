/*
 * Tests the status bar's key indicators in a whole program window, with key presses sent to an
 * open editor and the correction made when the program is idle. A press flips its indicator by
 * itself, while IdleAction sets the lock indicators from the platform's states where these are
 * known. The tests replace those states, so the real keyboard does not affect the result.
 */
#include "tests/framework/TDecoratedMDIFrameFixture.h"

#include "platform/KeyState.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

using Mode = TStatusBar::Mode;

class StatusBarTest : public ::testing::Test {
protected:
    // An indicator that is off reads as blanks of its text's length, so Caps Lock alone gives
    // "[CAPS][   ][    ][   ]".
    std::string Indicators() const
    {
        std::string shown;
        for (Mode mode : {TStatusBar::CapsLock, TStatusBar::NumLock, TStatusBar::ScrollLock, TStatusBar::Overtype})
            shown += "[" + program.status->GetIndicatorText(mode).toStdString() + "]";
        return shown;
    }

    // Declared ahead of program, so it is in place before the program is built and outlives it.
    platform::testhook::KeyToggleStates unknownStates; // as where the platform cannot tell
    Program program;
};

TEST_F(StatusBarTest, IndicatorsShowBlanksAtStartAndAreAsWideAsTheirWiderText)
{
    EXPECT_EQ(Indicators(), "[    ][   ][    ][   ]");
    EXPECT_FALSE(program.status->HasModeIndicator(TStatusBar::ExtendSelection));
    const QFontMetrics metrics(program.status->font());
    for (Mode mode : {TStatusBar::CapsLock, TStatusBar::NumLock, TStatusBar::ScrollLock, TStatusBar::Overtype}) {
        program.status->SetModeIndicator(mode, true);
        const QString text = program.status->GetIndicatorText(mode);
        // Finds the indicator's label by the text it shows, with the indicator on and its wider
        // text in place.
        for (QLabel *label : program.status->findChildren<QLabel *>())
            if (label->text() == text) {
                EXPECT_GE(label->width(), metrics.horizontalAdvance(text)) << text.toStdString();
            }
    }
}

TEST_F(StatusBarTest, LockAndInsertPressesFlipTheirIndicators)
{
    // Two presses of one key cancel out, and Insert counts without modifiers: Shift+Insert and
    // Ctrl+Insert leave the overtype indicator off.
    struct Case {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
        std::string shown;
    } cases[] = {
        {{{Qt::Key_CapsLock, Qt::NoModifier}}, "[CAPS][   ][    ][   ]"},
        {{{Qt::Key_CapsLock, Qt::NoModifier}, {Qt::Key_CapsLock, Qt::NoModifier}}, "[    ][   ][    ][   ]"},
        {{{Qt::Key_NumLock, Qt::NoModifier}, {Qt::Key_ScrollLock, Qt::NoModifier}}, "[    ][NUM][SCRL][   ]"},
        {{{Qt::Key_Insert, Qt::NoModifier}}, "[    ][   ][    ][OVR]"},
        {{{Qt::Key_Insert, Qt::ShiftModifier}}, "[    ][   ][    ][   ]"},
        {{{Qt::Key_Insert, Qt::ControlModifier}}, "[    ][   ][    ][   ]"},
        {{{Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_Insert, Qt::NoModifier}}, "[    ][   ][    ][   ]"},
    };
    Editor *editor = program.Open("Doc");
    for (const Case &c : cases) {
        // One program serves all the cases, so each begins with the four indicators off.
        for (Mode mode : {TStatusBar::CapsLock, TStatusBar::NumLock, TStatusBar::ScrollLock, TStatusBar::Overtype})
            program.status->SetModeIndicator(mode, false);
        for (const auto &[key, modifiers] : c.presses)
            QTest::keyClick(editor, key, modifiers);
        program.app.IdleAction(); // changes nothing where the states are unknown
        EXPECT_EQ(Indicators(), c.shown) << c.shown;
    }
}

TEST_F(StatusBarTest, IdleCorrectsTheLocksFromTheirRealStates)
{
    platform::testhook::KeyToggleStates states;
    states.capsLock = true;
    states.numLock = false;
    // Scroll Lock unknown: stays as the presses left it.
    program.status->SetModeIndicator(TStatusBar::NumLock, true);
    program.status->SetModeIndicator(TStatusBar::ScrollLock, true);
    program.status->SetModeIndicator(TStatusBar::Overtype, true);
    // Caps Lock goes from off to on and Num Lock from on to off, while Overtype is no lock and
    // keeps what it was set to.
    program.app.IdleAction();
    EXPECT_EQ(Indicators(), "[CAPS][   ][SCRL][OVR]");
    program.app.IdleAction();
    EXPECT_EQ(Indicators(), "[CAPS][   ][SCRL][OVR]") << "idempotent";
}

} // namespace
