/*
 * Runs the icon animation of the About box. The constructor builds the controls from the template,
 * SetupWindow starts the timer, each EvTimer puts the next icon into the icon control, and the
 * destructor stops the timer. When no timer can be had, a message says so and the dialog opens
 * without animation.
 */
#include "shell/mailtoAboutDlg.h"

#include "platform/MessageBox.h"
#include "resources/Resources.h"
#include "shell/DialogFromTemplate.h"

#include <QIcon>
#include <QLabel>

// clang-format off
DEFINE_RESPONSE_TABLE(mailtoAboutDlg, TDialog, EvEvent<TTimerEventArgs>(&mailtoAboutDlg::EvTimer))
// clang-format on

namespace {
constexpr int AnimationInterval = 500; // ms
constexpr platform::Notice NoTimerNotice{"System is out of Timers - No 'About' Dialog Animation",
                                         "Varnolt Timer Notice", platform::Icon::Exclamation};
} // namespace

mailtoAboutDlg::mailtoAboutDlg(QWidget *parent, int templateId)
    : TDialog(parent), shownIcon_(resources::ApplicationIcon)
{
    if (const resources::DialogTemplate *t = resources::LoadDialog(templateId))
        BuildDialogFromTemplate(*this, *t);
}

mailtoAboutDlg::~mailtoAboutDlg()
{
    if (timer_)
        killTimer(timer_);
}

bool mailtoAboutDlg::SetupWindow()
{
    if (!TDialog::SetupWindow())
        return false;
    timer_ = startTimer(AnimationInterval);
    // Qt returns 0 when it cannot start a timer; the destructor takes that 0 as nothing to stop.
    if (!timer_) {
        platform::Report(this, NoTimerNotice);
    }
    AnimationFrame = 5;
    return true;
}

void mailtoAboutDlg::EvTimer(TTimerEventArgs &args)
{
    if (args.timerId != timer_)
        return;
    // The icons run 5, 4, 3, 2, 1 and round again: the step that shows 1 leaves 0 in
    // AnimationFrame, and the next one starts from 5.
    if (AnimationFrame < 1)
        AnimationFrame = 5;
    const int icon = AnimationFrame--;
    // An icon that cannot be loaded leaves the control empty for this step.
    if (auto *control = qobject_cast<QLabel *>(DialogControl(*this, resources::AboutIconControl))) {
        control->setPixmap(resources::LoadIcon(icon).pixmap(32, 32));
        control->update();
    }
    shownIcon_ = icon;
}
