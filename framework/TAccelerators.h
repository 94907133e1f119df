#pragma once
// An accelerator table: key presses that stand for commands.
//
// A control-character entry (1 to 26, Ctrl+A to Ctrl+Z) fires with Ctrl
// held, with or without Shift, as the character is the same either way. A
// virtual-key entry fires only with exactly its modifiers: Ctrl and Alt as
// listed, no Shift, no Meta. The keypad modifier does not count.

#include "resources/Resources.h"

#include <optional>
#include <span>
#include <vector>

class QKeyEvent;

class TAccelerators {
public:
    TAccelerators() = default;
    explicit TAccelerators(std::span<const resources::Accelerator> table);

    // The command of the first entry matching the key press, or nothing.
    std::optional<int> Match(const QKeyEvent &keyPress) const;
    bool IsEmpty() const { return table_.empty(); }

private:
    std::vector<resources::Accelerator> table_;
};
