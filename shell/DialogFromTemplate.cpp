/*
 * Turns a dialog template into live Qt widgets. BuildDialogFromTemplate sets the font first,
 * because the conversion from dialog units to pixels is made from it, then the caption, flags and
 * fixed size, and finally makes and places each control. A control numbered 0 or higher carries
 * its number as a dynamic property, by which DialogControl finds it again.
 */
#include "shell/DialogFromTemplate.h"

#include "platform/DialogUnits.h"

#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Each widget is created as a child of the dialog, which thereby owns and deletes it.
QWidget *MakeControl(QDialog &dialog, const resources::DialogControl &control)
{
    using Kind = resources::DialogControl::Kind;
    switch (control.kind) {
    case Kind::CenteredText:
    case Kind::LeftText: {
        auto *label = new QLabel(Text(control.text), &dialog);
        label->setAlignment(control.kind == Kind::CenteredText ? Qt::AlignHCenter | Qt::AlignTop
                                                               : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::Icon: {
        auto *label = new QLabel(&dialog);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(resources::LoadIcon(control.icon).pixmap(32, 32));
        return label;
    }
    case Kind::BlackFrame: {
        auto *frame = new QFrame(&dialog);
        frame->setFrameShape(QFrame::Box);
        frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; background: transparent; }"));
        // The frame is a widget over its whole rectangle and would otherwise take the clicks meant
        // for controls inside it.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    }
    case Kind::DefaultButton: {
        auto *button = new QPushButton(Text(control.text), &dialog);
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
        return button;
    }
    }
    return nullptr;
}

} // namespace

void BuildDialogFromTemplate(QDialog &dialog, const resources::DialogTemplate &t)
{
    QFont font(Text(t.fontName), t.pointSize);
    font.setStyleHint(QFont::SansSerif);
    dialog.setFont(font);
    const platform::DialogUnits units(font);
    dialog.setWindowTitle(Text(t.caption));
    // CustomizeWindowHint turns off the default title bar buttons, so the close button appears
    // only when the template asks for a system menu.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setFixedSize(units.rect(0, 0, t.width, t.height).size());
    for (const resources::DialogControl &control : t.controls) {
        QWidget *widget = MakeControl(dialog, control);
        widget->setGeometry(units.rect(control.x, control.y, control.width, control.height));
        if (control.id >= 0)
            widget->setProperty("controlId", control.id);
        // Later children lie above earlier ones; lowering the frame keeps it from covering
        // controls made before it.
        if (control.kind == resources::DialogControl::Kind::BlackFrame)
            widget->lower();
    }
}

QWidget *DialogControl(QDialog &dialog, int id)
{
    for (QWidget *child : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->property("controlId").toInt() == id && child->property("controlId").isValid())
            return child;
    return nullptr;
}
