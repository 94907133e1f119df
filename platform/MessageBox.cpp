#include "platform/MessageBox.h"

#include "platform/X11Windows.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace platform {
namespace {

testhook::Recorder *recorder = nullptr;

QString displayText(std::string_view text)
{
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer fromQt(int button, Buttons offered)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closed by the window manager: the answer a box gives to Escape.
    return offered == Buttons::Ok ? Answer::Ok : offered == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    }
    return Answer::Ok;
}

} // namespace

Answer MessageBox(QWidget *owner, std::string_view text, std::string_view caption, Icon icon,
                  Buttons buttons)
{
    if (recorder) {
        testhook::Shown box{testhook::Shown::Kind::Box, std::string(text), std::string(caption),
                           icon, buttons, owner, Beep::Default};
        return recorder->answerBox(std::move(box));
    }
    QMessageBox box(qtIcon(icon), displayText(caption), displayText(text), qtButtons(buttons), owner);
    // An empty caption is an empty title bar, as on Windows; given no title
    // at all, the toolkit shows the program's file name there instead.
    if (caption.empty())
        box.setWindowTitle(QStringLiteral(" "));
    // Windows' boxes have no minimise box; under Openbox minimising one
    // would hide its owner with it.
    x11::KeepMinimiseButtonOff(&box);
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
        box.setDefaultButton(QMessageBox::Yes);
    return fromQt(box.exec(), buttons);
}

Answer Report(QWidget *owner, const Notice &notice, Buttons buttons)
{
    MessageBeep(BeepFor(notice.icon));
    return MessageBox(owner, notice, buttons);
}

void MessageBeep(Beep kind)
{
    if (recorder) {
        recorder->recordBeep(kind);
        return;
    }
    QApplication::beep();
}

Beep BeepFor(Icon icon)
{
    switch (icon) {
    case Icon::Information: return Beep::Information;
    case Icon::Exclamation: return Beep::Exclamation;
    case Icon::Stop: return Beep::Stop;
    case Icon::Question: return Beep::Question;
    case Icon::None: break;
    }
    return Beep::Default;
}

namespace testhook {

Recorder::Recorder() : previous_(recorder) { recorder = this; }
Recorder::~Recorder() { recorder = previous_; }

Recorder *activeRecorder() { return recorder; }

std::vector<Shown> Recorder::boxes() const
{
    std::vector<Shown> result;
    for (const Shown &s : shown)
        if (s.kind == Shown::Kind::Box)
            result.push_back(s);
    return result;
}

std::vector<Beep> Recorder::beeps() const
{
    std::vector<Beep> result;
    for (const Shown &s : shown)
        if (s.kind == Shown::Kind::Beep)
            result.push_back(s.beep);
    return result;
}

Answer Recorder::answerBox(Shown box)
{
    shown.push_back(box);
    if (!answers.empty()) {
        const Answer next = answers.front();
        answers.pop_front();
        return next;
    }
    if (answer)
        return answer(box);
    return defaultAnswer(box.buttons);
}

void Recorder::recordBeep(Beep kind)
{
    Shown beep{Shown::Kind::Beep, {}, {}, Icon::None, Buttons::Ok, nullptr, kind};
    shown.push_back(beep);
}

} // namespace testhook
} // namespace platform
