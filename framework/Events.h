#pragma once
// Events other than commands that a window passes up its routing path when
// it does not handle them itself. Each names its event by the system's
// message number, as the event tables expect.

#include <optional>
#include <string>

class QMenu;

// The system settings changed; `section` names the settings file section
// concerned, or nothing when the notice names none.
struct TSettingChangeArgs {
    static constexpr int Event = 0x001A;
    std::optional<std::string> section;
};

// A system command: from the frame's system menu, its control box or the
// keyboard.
struct TSysCommandArgs {
    static constexpr int Event = 0x0112;
    int command = 0;
};

// One of the frame's menus is about to open.
struct TInitMenuArgs {
    static constexpr int Event = 0x0116;
    QMenu *menu = nullptr;
};
