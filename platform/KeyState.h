#pragma once
// The toggle states of the lock keys, as the system keeps them.

#include <optional>

namespace platform {

enum class ToggleKey {
    CapsLock,
    NumLock,
    ScrollLock
};

// Whether the key's lock is on; nothing where the platform cannot tell
// (not on X11), so the caller follows the presses it sees.
std::optional<bool> GetKeyToggleState(ToggleKey key);

namespace testhook {

// While one exists, the states are these instead of the system's.
class KeyToggleStates {
public:
    KeyToggleStates();
    ~KeyToggleStates();
    KeyToggleStates(const KeyToggleStates &) = delete;
    KeyToggleStates &operator=(const KeyToggleStates &) = delete;

    std::optional<bool> capsLock, numLock, scrollLock;

private:
    KeyToggleStates *previous_;
};

KeyToggleStates *activeKeyToggleStates();

} // namespace testhook
} // namespace platform
