/*
 * Builds a modal Find or Replace dialog and turns each button press into a call of the caller's
 * handler. Execute creates the dialog, sets its callback and runs it; a press reads the widgets
 * through Settings, copies the result to the caller's data and then calls the handler. While a
 * FindReplaceAnswerer exists, Execute builds no dialog and plays the prepared steps through the
 * same handler.
 */
#include "framework/TFindReplaceDialog.h"

#include "platform/OneLineEdit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace framework::testhook {
namespace {
FindReplaceAnswerer *answerer = nullptr;
}

// Answerers nest like a stack: each keeps the one active before it and puts it back when
// destroyed. They must go in reverse order of creation, or the pointer could be left at one
// already gone.
FindReplaceAnswerer::FindReplaceAnswerer() : previous_(answerer) { answerer = this; }
FindReplaceAnswerer::~FindReplaceAnswerer() { answerer = previous_; }
FindReplaceAnswerer *activeFindReplaceAnswerer() { return answerer; }

} // namespace framework::testhook

TFindReplaceDialog::TFindReplaceDialog(Kind kind, QWidget *owner, const TData &data) : QDialog(owner)
{
    setWindowTitle(kind == Kind::Find ? tr("Find") : tr("Replace"));

    auto *fields = new QFormLayout;
    findWhat_ = new QLineEdit(QString::fromStdString(data.FindWhat));
    findWhat_->setValidator(new platform::OneLineValidator(findWhat_));
    fields->addRow(tr("Fi&nd what:"), findWhat_);
    if (kind == Kind::Replace) {
        replaceWith_ = new QLineEdit(QString::fromStdString(data.ReplaceWith));
        replaceWith_->setValidator(new platform::OneLineValidator(replaceWith_));
        fields->addRow(tr("Re&place with:"), replaceWith_);
    }

    matchCase_ = new QCheckBox(tr("Match &case"));
    matchCase_->setChecked(data.Flags & MatchCase);
    wholeWord_ = new QCheckBox(tr("Match &whole word only"));
    wholeWord_->setChecked(data.Flags & WholeWord);
    auto *direction = new QGroupBox(tr("Direction"));
    auto *up = new QRadioButton(tr("&Up"));
    down_ = new QRadioButton(tr("&Down"));
    (data.Flags & Down ? down_ : up)->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up);
    directionLayout->addWidget(down_);

    auto *buttons = new QDialogButtonBox(Qt::Vertical);
    auto *findNext = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    // The callback is read at the click, so Execute can set it after the constructor has connected
    // the buttons.
    const auto press = [this](QPushButton *button, Action action) {
        connect(button, &QPushButton::clicked, this, [this, action] { pressed_(action, Settings()); });
    };
    press(findNext, Action::FindNext);
    if (kind == Kind::Replace) {
        press(buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole), Action::Replace);
        press(buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole), Action::ReplaceAll);
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const auto enableButtons = [buttons, this] {
        const bool any = !findWhat_->text().isEmpty();
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ActionRole)
                button->setEnabled(any);
    };
    connect(findWhat_, &QLineEdit::textChanged, this, enableButtons);
    // The starting text was set before the connection and sent no signal here, so an empty one has
    // to disable the buttons now.
    enableButtons();

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(matchCase_);
    left->addWidget(wholeWord_);
    left->addWidget(direction);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buttons);
    // Only a button already in the dialog becomes the one it returns to
    // when a click elsewhere has taken the default for a moment.
    findNext->setDefault(true);
}

TFindReplaceDialog::TData TFindReplaceDialog::Settings() const
{
    TData data;
    // TData starts with Down set; without clearing it, Up could not be reported. Up with both
    // boxes checked gives 0x2 | 0x4 = 0x6.
    data.Flags = 0;
    if (down_->isChecked())
        data.Flags |= Down;
    if (wholeWord_->isChecked())
        data.Flags |= WholeWord;
    if (matchCase_->isChecked())
        data.Flags |= MatchCase;
    data.FindWhat = findWhat_->text().toStdString();
    if (replaceWith_)
        data.ReplaceWith = replaceWith_->text().toStdString();
    return data;
}

void TFindReplaceDialog::Execute(Kind kind, QWidget *owner, TData &data, const Handler &handler)
{
    if (auto *hook = framework::testhook::activeFindReplaceAnswerer()) {
        hook->requests.push_back({kind, data});
        // The steps are taken out before any is played, so a dialog that a handler opens meanwhile
        // is recorded but does not play them again.
        const auto steps = std::move(hook->steps);
        hook->steps.clear();
        for (const auto &step : steps) {
            data = step.data;
            handler(step.action, data);
        }
        return;
    }
    TFindReplaceDialog dialog(kind, owner, data);
    // Data changes only on a press: edits made after the last one are dropped on Cancel. Capturing
    // by reference works because exec returns before these locals go.
    dialog.pressed_ = [&](Action action, const TData &settings) {
        data = settings;
        handler(action, data);
    };
    dialog.exec();
}
