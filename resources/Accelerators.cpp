#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <Qt>
#include <array>

namespace resources {
namespace {

// Control-character entries carry no modifiers of their own, so Shift held
// with them still produces the same character and fires the command.
constexpr Accelerator Character(char letter, int command)
{
    return Accelerator{Accelerator::Kind::Character, letter - 'A' + 1, false, false, command};
}

constexpr Accelerator VirtualKey(Qt::Key key, bool control, bool alt, int command)
{
    return Accelerator{Accelerator::Kind::VirtualKey, key, control, alt, command};
}

constexpr bool Ctrl = true;
constexpr bool Alt = true;

constexpr std::array mainAccelerators{
    Character('X', CM_EDITCUT),
    Character('C', CM_EDITCOPY),
    Character('V', CM_EDITPASTE),
    Character('Z', CM_EDITUNDO),
    Character('A', CM_EDITSELECTALL),
    Character('B', CM_EDITTRANSLATEALL),
    VirtualKey(Qt::Key_Delete, Ctrl, false, CM_EDITCLEAR),
    VirtualKey(Qt::Key_F3, false, false, CM_EDITFINDNEXT),
    VirtualKey(Qt::Key_Insert, false, Alt, CM_EDITPASTEMAILTO),
};

} // namespace

std::span<const Accelerator> LoadAccelerators(int id)
{
    if (id != MainAccelerators)
        return {};
    return mainAccelerators;
}

} // namespace resources
