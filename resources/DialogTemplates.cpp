/*
 * Holds the About dialog as compile-time data; the template views the control array rather than
 * copying it, so both are constants with static storage.
 */
#include "resources/Resources.h"

#include <array>

namespace resources {
namespace {

using Kind = DialogControl::Kind;

constexpr std::array aboutControls{
    DialogControl{Kind::CenteredText, -1, "Varnolt", 95, 6, 81, 8},
    DialogControl{Kind::Icon, AboutIconControl, {}, 126, 17, 18, 20, ApplicationIcon},
    DialogControl{Kind::LeftText, -1, "Version 1.0", 116, 41, 39, 8},
    DialogControl{Kind::BlackFrame, -1, {}, 10, 3, 250, 63},
    DialogControl{Kind::DefaultButton, 1, "OK", 224, 221, 40, 14},
};

// The leading blank of the caption is part of it.
constexpr DialogTemplate aboutDialog{" Varnolt", "MS Sans Serif", 8, 16, 22, 271, 241, false, aboutControls};

} // namespace

// Any number but AboutDialog gives null; otherwise the pointer stays valid for the whole run.
const DialogTemplate *LoadDialog(int id) { return id == AboutDialog ? &aboutDialog : nullptr; }

} // namespace resources
