/*
 * Turns a key press into a command number by searching a table copied at construction. Match walks
 * the entries in table order and leaves the comparison to Matches, which has one rule for control
 * characters and another for virtual keys.
 */
#include "framework/TAccelerators.h"

#include <QKeyEvent>

TAccelerators::TAccelerators(std::span<const resources::Accelerator> table) : table_(table.begin(), table.end()) { }

namespace {

bool Matches(const resources::Accelerator &entry, int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool meta = modifiers & Qt::MetaModifier;
    if (meta)
        return false;
    // Entry key 3 stands for Ctrl+C, as Key_A + 3 - 1 is Key_C. Shift is not looked at here.
    if (entry.kind == resources::Accelerator::Kind::Character) {
        // Ctrl with a letter gives the control character; Alt makes it a
        // system key, which a character entry does not take.
        return control && !alt && entry.key >= 1 && entry.key <= 26 && key == Qt::Key_A + entry.key - 1;
    }
    return key == entry.key && control == entry.control && alt == entry.alt && !shift;
}

} // namespace

std::optional<int> TAccelerators::Match(const QKeyEvent &keyPress) const
{
    // Key releases arrive as QKeyEvent too; without this test one stroke could give its command
    // twice.
    if (keyPress.type() != QEvent::KeyPress)
        return std::nullopt;
    for (const resources::Accelerator &entry : table_)
        if (Matches(entry, keyPress.key(), keyPress.modifiers()))
            return entry.command;
    return std::nullopt;
}
