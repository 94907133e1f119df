#include "platform/MessageBox.h"

#include "platform/X11Windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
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
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer fromQt(int button, Buttons offered)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Closed by the window manager: the answer a box gives to Escape.
    return offered == Buttons::Ok ? Answer::Ok : offered == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::Ok;
}

// Room beside a caption in a title bar for the window's icon and its three
// buttons, whatever the window manager draws.
constexpr int TitleBarFurniture = 160;

// A box no narrower than its caption needs, so the title bar can show it whole.
void WidenForCaption(QMessageBox &box, const QString &caption)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarFurniture;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Answer MessageBox(QWidget *owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons)
{
    if (recorder) {
        testhook::Shown box{
            testhook::Shown::Kind::Box, std::string(text), std::string(caption), icon, buttons, owner, Beep::Default};
        if (recorder->mode == testhook::Recorder::Boxes::Answered)
            return recorder->answerBox(std::move(box));
        recorder->shown.push_back(std::move(box));
    }
    QMessageBox box(qtIcon(icon), displayText(caption), displayText(text), qtButtons(buttons), owner);
    // An empty caption is an empty title bar, as on Windows; given no title
    // at all, the toolkit shows the program's file name there instead.
    if (caption.empty())
        box.setWindowTitle(QStringLiteral(" "));
    // Windows' boxes have no minimise box; under Openbox minimising one
    // would hide its owner with it.
    x11::KeepMinimiseButtonOff(&box);
    // Form text often holds tags and entities: a box shows what it is given.
    box.setTextFormat(Qt::PlainText);
    WidenForCaption(box, box.windowTitle());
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
    case Icon::Information:
        return Beep::Information;
    case Icon::Exclamation:
        return Beep::Exclamation;
    case Icon::Stop:
        return Beep::Stop;
    case Icon::Question:
        return Beep::Question;
    case Icon::None:
        break;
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
