#pragma once
// What a message box shows, as plain data: lower layers hand it to the
// command that shows it. Free of any window system.

#include <string_view>

namespace platform {

// Windows has one picture for warning and exclamation, one for stop, hand
// and error; the aliases keep call sites in the words of their messages.
enum class Icon {
    None,
    Information,
    Exclamation,
    Stop,
    Question,
    Warning = Exclamation
};
enum class Beep {
    Default,
    Information,
    Exclamation,
    Stop,
    Question,
    Warning = Exclamation
};
enum class Buttons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};
enum class Answer {
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7
};

// A box's content as the code that reports something holds it, before it is shown.
struct Notice {
    std::string_view text;
    std::string_view caption;
    Icon icon = Icon::None;
};

} // namespace platform
