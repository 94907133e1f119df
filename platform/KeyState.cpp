#include "platform/KeyState.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {
namespace {

testhook::KeyToggleStates *activeStates = nullptr;

// X11 keeps the lock states as keyboard indicators, in the core protocol's
// LED mask too: LED 1 is Caps Lock, 2 Num Lock.
std::optional<unsigned> X11LedMask()
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    xcb_get_keyboard_control_reply_t *answer =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    if (!answer)
        return std::nullopt;
    const unsigned mask = answer->led_mask;
    std::free(answer);
    return mask;
#else
    return std::nullopt;
#endif
}

} // namespace

std::optional<bool> GetKeyToggleState(ToggleKey key)
{
    if (activeStates) {
        switch (key) {
        case ToggleKey::CapsLock:
            return activeStates->capsLock;
        case ToggleKey::NumLock:
            return activeStates->numLock;
        case ToggleKey::ScrollLock:
            return activeStates->scrollLock;
        }
    }
    const std::optional<unsigned> mask = X11LedMask();
    if (!mask)
        return std::nullopt;
    switch (key) {
    case ToggleKey::CapsLock:
        return (*mask & 1u) != 0;
    case ToggleKey::NumLock:
        return (*mask & 2u) != 0;
    case ToggleKey::ScrollLock:
        // X11's default keyboard maps no lock to the Scroll Lock light, so
        // the light says nothing; the presses the program sees decide.
        return std::nullopt;
    }
    return std::nullopt;
}

namespace testhook {

KeyToggleStates::KeyToggleStates() : previous_(activeStates) { activeStates = this; }
KeyToggleStates::~KeyToggleStates() { activeStates = previous_; }
KeyToggleStates *activeKeyToggleStates() { return activeStates; }

} // namespace testhook
} // namespace platform
