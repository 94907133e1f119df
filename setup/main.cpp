// The installer: finds TARN.XET beside itself and installs what it lists.

#include "setup/CopyAllFiles.h"
#include "setup/CreateProgramGroup.h"
#include "setup/OfferReadme.h"
#include "setup/SettingsFileOnSignal.h"
#include "setup/SetupMain.h"
#include "setup/WriteAssociations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The flow ends the program itself, after its last window has gone.
    QApplication::setQuitOnLastWindowClosed(false);

    setup::SetupSteps steps;
    steps.copyAllFiles = [](setup::SetupRun &run, setup::CopyDialog &dialog) {
        return setup::copyAllFiles(run, dialog);
    };
    steps.writeAssociations = setup::writeAssociations;
    steps.createProgramGroup = [](const setup::SetupRun &run) { return int(setup::createProgramGroup(run)); };
    steps.offerReadme = setup::offerReadme;
    const setup::SetupPaths paths = setup::findSetupPaths();
    setup::removeSettingsFileOnSignals(paths.settingsPath);
    return setup::setupMain(paths, steps);
}
