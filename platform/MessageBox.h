#pragma once
// Message boxes and beeps, the way both programs report a failure or ask a
// question. Texts are UTF-8 bytes; "\r\n" inside them is a line break.

#include "platform/Notice.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

// Shows a modal box; `owner` may be null (a box without owner window).
Answer MessageBox(QWidget *owner, std::string_view text, std::string_view caption, Icon icon,
                  Buttons buttons = Buttons::Ok);
inline Answer MessageBox(QWidget *owner, const Notice &notice, Buttons buttons = Buttons::Ok)
{
    return MessageBox(owner, notice.text, notice.caption, notice.icon, buttons);
}

// The program's own reports: the beep of the same kind as the icon, then the box.
Answer Report(QWidget *owner, const Notice &notice, Buttons buttons = Buttons::Ok);

// Sounds the desktop's bell for the kind given.
void MessageBeep(Beep kind);

// The beep of the same kind as the icon.
Beep BeepFor(Icon icon);

namespace testhook {

// One box or beep as it was shown, in the order they came.
struct Shown {
    enum class Kind {
        Box,
        Beep
    } kind;
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    const QWidget *owner = nullptr;
    Beep beep = Beep::Default;
};

// While one exists, boxes are not shown but recorded and answered, and beeps
// are recorded instead of sounded. Answers are taken from `answers` in order;
// when they run out, `answer` decides; without it a box is answered Ok where
// it offers Ok, else Cancel where it offers Cancel, else No. With `mode`
// set to Shown, each box is recorded and then shown for real, and answered
// by whoever presses its buttons.
class Recorder {
public:
    enum class Boxes {
        Answered,
        Shown
    };
    Boxes mode = Boxes::Answered;

    Recorder();
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    std::vector<Shown> shown;
    std::deque<Answer> answers; // taken from the front; assigning anew starts over
    std::function<Answer(const Shown &)> answer;

    std::vector<Shown> boxes() const;
    std::vector<Beep> beeps() const;
    void clear() { shown.clear(); }

    // Used by the platform itself.
    Answer answerBox(Shown box);
    void recordBeep(Beep kind);

private:
    Recorder *previous_;
};

// The recorder in force, or null.
Recorder *activeRecorder();

} // namespace testhook
} // namespace platform
