/*
 * Builds dialogs from templates and routes what happens in them to a plain procedure. A button
 * click, Escape or Close becomes a Command message through sendCommand, and the procedure decides
 * whether endDialog follows. Drawing goes to a kept image: a Paint message fills it, and
 * paintEvent copies it to the window. The free functions below serve the procedures with the Exit
 * question, centring and product names. Test inputs, where a hook is active, travel the same route
 * as a user's clicks.
 */
#include "setup/SetupDialogs.h"

#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "platform/X11Windows.h"
#include "setup/resources/SetupIcon.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cstdint>

namespace setup {
namespace {

// The innermost living DialogInputs, or null where no test answers the dialogs.
testhook::DialogInputs *dialogInputs = nullptr;

constexpr std::size_t formatRoom = 199;

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Makes the widget for one template entry as a child of the dialog, which thereby owns it. The
// caller sets its place and id.
QWidget *makeControl(SetupDialog &dialog, const DialogControl &control)
{
    using Kind = DialogControl::Kind;
    QString text = control.text ? QString::fromLatin1(control.text) : QString();
    switch (control.kind) {
    case Kind::DefaultButton:
    case Kind::Button: {
        auto *button = new QPushButton(text, &dialog);
        button->setDefault(control.kind == Kind::DefaultButton);
        // Copied so that the click handler holds the number itself and not a reference to the
        // template entry.
        int id = control.id;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.sendCommand(id); });
        return button;
    }
    case Kind::Icon: {
        auto *label = new QLabel(&dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setPixmap(setupIconPixmap());
        return label;
    }
    case Kind::Text: {
        auto *label = new QLabel(text, &dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        // Without this, QLabel would guess the format, and a product name with markup in it could
        // be shown as rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::Edit:
        return new QLineEdit(text, &dialog);
    // Hidden, but still a child that control() finds, so its title can be read and set like any
    // other control's text.
    case Kind::HiddenGroupBox: {
        auto *box = new QGroupBox(text, &dialog);
        box->hide();
        return box;
    }
    }
    return nullptr;
}

// Narrows to 16 bits before halving: 401 gives 200, -3 gives -1, and 40000 wraps to -25536 and
// gives -12768.
std::int16_t half16(int value) { return static_cast<std::int16_t>(static_cast<std::int16_t>(value) / 2); }

} // namespace

// The template and the run are kept as references and must outlive the dialog. The procedure is
// not called here: InitDialog comes from runModal or showModeless, when all controls exist.
SetupDialog::SetupDialog(const DialogTemplate &dialogTemplate, DialogProcedure procedure, SetupRun &run, QWidget *owner)
    : QDialog(owner), template_(dialogTemplate), procedure_(procedure), run_(run)
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setWindowTitle(QString::fromLatin1(template_.caption));
    setWindowIcon(setupIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    const platform::DialogUnits units(font);
    QRect area = units.rect(template_.x, template_.y, template_.width, template_.height);
    setFixedSize(area.size());
    // The template's position counts from the owner's top left corner, or from the screen's origin
    // without an owner.
    move((owner ? owner->geometry().topLeft() : QPoint()) + area.topLeft());
    for (const DialogControl &control : template_.controls) {
        QWidget *widget = makeControl(*this, control);
        widget->setGeometry(units.rect(control.x, control.y, control.width, control.height));
        // An icon control takes the size of its icon, whatever the template says.
        if (control.kind == DialogControl::Kind::Icon)
            widget->resize(setupIconPixmap().size());
        // control() finds widgets by this property alone.
        widget->setProperty("controlId", control.id);
    }
    // The size is fixed above, so the surface never has to be made again.
    surface_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    // The dialogs have no minimise box; minimising one would hide the
    // background with it and leave the user at an empty screen.
    platform::x11::KeepMinimiseButtonOff(this);
}

SetupDialog::~SetupDialog() = default;

// Only direct children count, which leaves out the inner parts of Qt's own widgets. A child
// without the property is passed over; its invalid value would otherwise read as id 0.
QWidget *SetupDialog::control(int id) const
{
    if (id == noControlId)
        return nullptr;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QVariant value = child->property("controlId");
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

// An unknown id gives an empty string, as qobject_cast of null is null. The button test uses the
// base class QAbstractButton, so it takes every kind of button.
std::string SetupDialog::itemText(int id) const
{
    QWidget *widget = control(id);
    QString text;
    if (auto *label = qobject_cast<QLabel *>(widget))
        text = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        text = edit->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        text = button->text();
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        text = box->title();
    return text.toStdString();
}

void SetupDialog::setItemText(int id, std::string_view text)
{
    QWidget *widget = control(id);
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(qText(text));
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(qText(text));
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(qText(text));
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(qText(text));
}

void SetupDialog::repaintNow()
{
    // Painted here rather than when Qt next exposes the window, which may be
    // after the copy has drawn into it.
    paintSurface();
    repaint();
}

// The flag is cleared before the procedure runs: if that shows part of the surface while drawing,
// the paintEvent this causes must not start a second Paint inside the first.
void SetupDialog::paintSurface()
{
    paintPending_ = false;
    ++paintCount_;
    surface_.fill(Qt::transparent);
    procedure_(*this, DialogMessage::Paint, 0);
}

// repaint() acts at once, so progress drawn during a long copy appears without a return to the
// event loop.
void SetupDialog::showSurface(const QRect &area) { repaint(area.intersected(rect())); }

void SetupDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Only the first event asks the procedure to paint, unless repaintNow did so before. Later
    // ones copy the surface, so drawing done outside Paint survives being covered.
    if (paintPending_)
        paintSurface();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

// Where a window manager minimises a dialog anyway, the background covers
// the screen and nothing would bring the dialog back: it comes back itself,
// with the background if that went too.
void SetupDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // Delayed until the current state change has been handled. With `this` as context, the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (QWidget *background = parentWidget(); background && background->isMinimized())
            background->setWindowState(background->windowState() & ~Qt::WindowMinimized);
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
}

// QDialog calls this for Escape and for Close. The base version is not called, so the dialog stays
// open unless the procedure ends it.
void SetupDialog::reject() { sendCommand(exitCommand); }

void SetupDialog::sendCommand(int id) { procedure_(*this, DialogMessage::Command, id); }

void SetupDialog::initialise() { procedure_(*this, DialogMessage::InitDialog, 0); }

// InitDialog is sent before exec() shows the dialog, so the texts are set by then. modal_ must be
// set before a test input is taken, which depends on it.
int SetupDialog::runModal()
{
    modal_ = true;
    initialise();
    scheduleTestInput();
    return exec();
}

void SetupDialog::showModeless()
{
    initialise();
    show();
    scheduleTestInput();
}

int dialogBox(const DialogTemplate &dialogTemplate, DialogProcedure procedure, SetupRun &run, QWidget *owner)
{
    SetupDialog dialog(dialogTemplate, procedure, run, owner);
    return dialog.runModal();
}

// One pass over the format: "%%s" gives "%s", while "%d" or a last lone '%' is copied as it
// stands. The limit counts bytes of the finished text, name included.
std::string withProductName(std::string_view format, std::string_view productName, std::size_t limit)
{
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            result += productName;
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            ++i;
        } else {
            result += format[i];
        }
    }
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

bool confirmExit(SetupDialog &dialog)
{
    const std::string &name = dialog.run().settings.productName;
    std::string text =
        withProductName("Setup has not completed the installation of %s.\n Do you wish to exit Setup now?", name);
    std::string caption = withProductName("Exit %s Setup?", name);
    return platform::MessageBox(&dialog, text, caption, platform::Icon::Question, platform::Buttons::YesNo)
           == platform::Answer::Yes;
}

// The 1 reaches setupMain through dialogBox, where any result but 0 leaves the installation.
void exitIfConfirmed(SetupDialog &dialog)
{
    if (confirmExit(dialog))
        dialog.endDialog(1);
}

void centerOverMainWindow(SetupDialog &dialog)
{
    QWidget *main = dialog.parentWidget();
    if (!main)
        return;
    // Windows rectangles: right and bottom one past the last pixel.
    QRect background = main->frameGeometry();
    QRect own = dialog.frameGeometry();
    // Twice the left edge plus the width is left plus right. With left 100, width 1000 and a
    // dialog 401 wide: 1200 / 2 - 401 / 2 = 600 - 200 = 400.
    int left = half16(background.left() + background.left() + background.width()) - half16(own.width());
    int top = half16(background.top() + background.top() + background.height()) - half16(own.height());
    dialog.move(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top));
}

// Meant for one call per control: a second would read percent signs in the inserted name as
// format.
void formatWithProductName(SetupDialog &dialog, int id)
{
    std::string format = dialog.itemText(id);
    if (format.size() > formatRoom)
        format.resize(formatRoom);
    dialog.setItemText(id, withProductName(format, dialog.run().settings.productName, formatRoom));
}

// --- test hook --------------------------------------------------------------

void SetupDialog::scheduleTestInput()
{
    if (!dialogInputs)
        return;
    // Queued, so that it waits in the event queue as a user's press would.
    QMetaObject::invokeMethod(
        this, [this] { takeTestInput(); }, Qt::QueuedConnection);
}

// Takes one input and queues itself again while the dialog is still visible, so several inputs in
// a row can go to the same dialog.
void SetupDialog::takeTestInput()
{
    testhook::DialogInputs *hook = dialogInputs;
    if (!hook || !isVisible())
        return;
    // Dialogs are matched by their template's address, not its name. A modal one without an input
    // must be ended, or exec() would wait for ever.
    if (hook->next >= hook->inputs.size() || hook->inputs[hook->next].dialog != &template_) {
        if (modal_) {
            hook->unanswered.emplace_back(template_.name);
            done(-1);
        }
        return;
    }
    // Copied, and `next` moved on, before anything is pressed: the press may open another dialog,
    // which takes its input from the same list.
    testhook::DialogInput input = hook->inputs[hook->next++];

    testhook::DialogSeen seen{&template_, {}};
    for (const DialogControl &c : template_.controls)
        if (c.id != noControlId)
            seen.texts.emplace_back(c.id, itemText(c.id));
    hook->seen.push_back(std::move(seen));

    // Texts are recorded above, before this edit, so `seen` holds what the dialog showed and not
    // what was typed.
    if (input.editText)
        if (auto *edit = qobject_cast<QLineEdit *>(control(101)))
            edit->setText(qText(*input.editText));
    if (input.closesBox)
        close();
    else if (auto *button = qobject_cast<QAbstractButton *>(control(input.command)))
        button->click();
    else
        sendCommand(input.command);

    if (isVisible())
        scheduleTestInput();
}

namespace testhook {

std::string DialogSeen::text(int id) const
{
    for (const auto &[controlId, value] : texts)
        if (controlId == id)
            return value;
    return {};
}

// Hooks nest: each remembers the one before it and its destructor restores that one, so they must
// be destroyed in reverse order.
DialogInputs::DialogInputs(std::vector<DialogInput> givenInputs)
    : inputs(std::move(givenInputs)), previous_(dialogInputs)
{
    dialogInputs = this;
}

DialogInputs::~DialogInputs() { dialogInputs = previous_; }

DialogInputs *activeDialogInputs() { return dialogInputs; }

} // namespace testhook
} // namespace setup
