/*
 * Holds the welcome dialog's control table and the procedure that answers its messages. At
 * initialization the procedure centers the dialog and fills the product name into two texts; after
 * that it only reacts to the two buttons. A true return marks a message as handled, and unknown
 * commands and painting return false.
 */
#include "setup/WelcomeDialog.h"

namespace setup {
namespace {

using Kind = DialogControl::Kind;

constexpr DialogControl welcomeControls[] = {
    {Kind::DefaultButton, continueCommand, "Continue", 154, 80, 45, 14},
    {Kind::Button, exitCommand, "Exit", 211, 80, 45, 14},
    {Kind::Icon, noControlId, "Setup", 9, 12, 18, 20},
    {Kind::Text, 901, "Welcome to %s Setup.", 37, 11, 231, 9},
    {Kind::Text, 902, "Setup will install the %s files to your system.", 37, 27, 231, 9},
    {Kind::Text, noControlId, "Please close all other applications before proceeding.", 37, 43, 216, 9},
};

} // namespace

const DialogTemplate DLG_WELCOME = {"DLG_WELCOME", 46, 45, 275, 100, "Varnolt Setup", welcomeControls};

bool WELCOMEDLGPROC(SetupDialog &dialog, DialogMessage message, int id)
{
    switch (message) {
    case DialogMessage::InitDialog:
        centerOverMainWindow(dialog);
        // These ids must match the two table texts that hold a %s.
        formatWithProductName(dialog, 901);
        formatWithProductName(dialog, 902);
        return true;
    case DialogMessage::Command:
        if (id == continueCommand) {
            dialog.endDialog(0);
            return true;
        }
        if (id == exitCommand) {
            exitIfConfirmed(dialog);
            return true;
        }
        return false;
    case DialogMessage::Paint:
        break;
    }
    return false;
}

} // namespace setup
