/*
 * Runs the installation from the script to the exit code. One SetupRun is filled and handed from
 * step to step: settings and file lists first, then the two dialogs, the icon and association
 * lists, the copy, the associations and the program group. A step that reports a result continues
 * on 0; otherwise the exit code tells where it ended. Once the background window exists, those
 * ends go through leave().
 */
#include "setup/SetupMain.h"

#include "platform/MessageBox.h"
#include "setup/BackgroundWindow.h"
#include "setup/DecipherScript.h"
#include "setup/InstallFilesDialog.h"
#include "setup/InstallToDialog.h"
#include "setup/NotProperlyInstalled.h"
#include "setup/ReadApplicationSettings.h"
#include "setup/ReadAssociationList.h"
#include "setup/ReadFileLists.h"
#include "setup/ReadIconList.h"
#include "setup/SetupSettings.h"
#include "setup/WelcomeDialog.h"

#include <QApplication>

#include <memory>

namespace setup {
namespace {

// The dialog lives only as long as the copy and is gone before any later message appears.
int copyFiles(SetupRun &run, QWidget *background, const SetupSteps &steps)
{
    InstallFilesDialog dialog(run, background);
    return steps.copyAllFiles(run, dialog);
}

// Every unsuccessful end after the background window: the report, then the
// window goes, discarding SETUP.INI.
int leave(SetupRun &run, std::unique_ptr<BackgroundWindow> &background, int exitCode)
{
    notProperlyInstalled(run);
    background.reset();
    return exitCode;
}

} // namespace

int setupMain(const SetupPaths &paths, const SetupSteps &steps)
{
    SetupRun run;
    run.paths = paths;
    // No window exists yet, so this end bypasses leave() and its report.
    if (decipherScript(run.paths) != 0)
        return setupLeftAtWelcome;

    readApplicationSettings(run.paths.settingsPath, run.settings, run.directories);
    // Needs the directories handed to the call before, one section being read for each.
    readFileLists(run.paths.settingsPath, run.directories, run.files);

    // Declared after `run`, which it is given, so it is destroyed first on every return.
    auto background = std::make_unique<BackgroundWindow>(run);
    background->show();
    background->repaint();

    if (dialogBox(DLG_WELCOME, WELCOMEDLGPROC, run, background.get()) != 0)
        return leave(run, background, setupLeftAtWelcome);
    if (dialogBox(DLG_INSTALLTO, INSTALLTODLGPROC, run, background.get()) != 0)
        return leave(run, background, setupLeftAtDestination);

    // Must wait for the destination dialog: the icon paths are built here from the directory it
    // settles, and would not follow a later change.
    readIconList(run.paths.settingsPath, run.settings.destinationDirectory, run.icons);
    readAssociationList(run.paths.settingsPath, run.associations);

    if (copyFiles(run, background.get(), steps) != 0)
        return leave(run, background, setupCopyStopped);

    steps.writeAssociations(run);
    if (steps.createProgramGroup(run) != 0) {
        platform::MessageBox(QApplication::focusWidget(),
                             "Program Manager group could not be created. Make sure that the Windows "
                             "Program Manager is open and no other applications are active.",
                             "Group Creation Error", platform::Icon::Information);
        return leave(run, background, setupGroupFailed);
    }
    if (run.settings.readmeName != noReadme)
        steps.offerReadme(run);

    // The window goes only now because the lists above are read from SETUP.INI, which its end
    // discards.
    background.reset();
    return setupCompleted;
}

} // namespace setup
