#include "shell/mailtoApp.h"

#include "framework/TDropFilesArgs.h"
#include "documents/mailtoMDIClient.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TPrinter.h"
#include "platform/FindWindow.h"
#include "platform/MessageBox.h"
#include "platform/PrinterSettingsWatcher.h"
#include "platform/QtSettings.h"
#include "platform/WinHelp.h"
#include "platform/WindowPlacement.h"
#include "platform/X11Windows.h"
#include "resources/Resources.h"
#include "shell/BuildToolbar.h"
#include "shell/FrameGeometry.h"
#include "shell/HelpBook.h"
#include "shell/StartupNotices.h"
#include "shell/StartupProbe.h"
#include "shell/mailtoAboutDlg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <memory>
#include <utility>
#include <new>

// clang-format off
DEFINE_RESPONSE_TABLE(mailtoApp, TApplication,
    EvCommand(CM_HELPUSING, &mailtoApp::ShowHelpOnHelp),
    EvCommand(CM_HELPABOUT, &mailtoApp::ShowAboutBox),
    EvEvent<TDropFilesArgs>(&mailtoApp::OpenDroppedFiles),
    EvEvent<TSettingChangeArgs>(&mailtoApp::CheckPrinterChange),
    EvCommand(CM_ALWAYSONTOP, &mailtoApp::ToggleAlwaysOnTop),
    EvEvent<TSysCommandArgs>(&mailtoApp::HandleSystemCommand),
    EvEvent<TInitMenuArgs>(&mailtoApp::RefreshSystemMenu),
    EvCommandEnable(CM_HELPCONTENTS, &mailtoApp::CeHelpContents),
    EvCommand(CM_HELPCONTENTS, &mailtoApp::ShowHelpContents))
// clang-format on

namespace {

constexpr const char *ApplicationName = "Varnolt";
constexpr std::string_view HelpFile = "varnolt.hlp";

struct FatalStartup {
    const platform::Notice &notice;
};

[[noreturn]] void Fatal(const platform::Notice &notice) { throw FatalStartup{notice}; }

} // namespace

mailtoApp::mailtoApp(std::vector<std::string> files) : TApplication(ApplicationName), files_(std::move(files))
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    // Nothing of a run is stored for the next, not even by Qt's dialogs.
    platform::StoreNoQtSettings();
    InstallHelpBook();
    EnableCtl3d(true);
    // Windows' dialogs have no minimise box; under Openbox minimising one
    // would hide the frame with it.
    platform::x11::KeepMinimiseButtonsOffDialogs();

    // Only one copy runs: a second one brings the first forward, hands it
    // the files it was given, and ends as soon as its loop starts.
    if (auto running = platform::FindWindow(ApplicationName)) {
        if (running->IsIconic())
            running->ShowNormal();
        running->BringToTop();
        running->OpenFiles(files_);
        files_.clear();
        PostQuitMessage(0);
    }
}

mailtoApp::~mailtoApp()
{
    // The frame, and with it every document, goes before the printer.
    delete GetMainWindow();
    delete AppPrinter;
    AppPrinter = nullptr;
}

TDecoratedMDIFrame *mailtoApp::GetFrame() const { return dynamic_cast<TDecoratedMDIFrame *>(GetMainWindow()); }

void mailtoApp::InitMainWindow()
{
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        nCmdShow = SW_SHOWNORMAL;

    try {
        shell::ProbeStartupAllocation(shell::StartupAllocation::MDIClient);
        MDIClientWindow = new mailtoMDIClient;
    } catch (const std::bad_alloc &) {
        Fatal(shell::NoMemoryForClient);
    }
    std::unique_ptr<TDecoratedMDIFrame> frame;
    try {
        shell::ProbeStartupAllocation(shell::StartupAllocation::Frame);
        frame = std::make_unique<TDecoratedMDIFrame>(QString::fromLatin1(ApplicationName), MDIClientWindow, true);
    } catch (const std::bad_alloc &) {
        delete MDIClientWindow;
        MDIClientWindow = nullptr;
        Fatal(shell::NoMemoryForFrame);
    }

    // The document area paints itself light grey, so the frame's own
    // workspace colour would never show; it is left to the client.
    frame->SetIcon(resources::LoadIcon(resources::ApplicationIcon));
    if (const resources::MenuDescriptor *menu = resources::LoadMenu(resources::MainMenu))
        frame->AssignMenu(*menu);
    frame->SetAcceleratorTable(resources::LoadAccelerators(resources::MainAccelerators));
    frame->SetHintStrings(&resources::LoadString);
    try {
        BuildToolbar(*frame);
    } catch (const std::bad_alloc &) {
        MDIClientWindow = nullptr; // goes with the frame
        Fatal(shell::NoMemoryForToolbar);
    }
    BuildStatusBar(*frame);
    // The whole window, the window manager's frame included, takes the place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        platform::PlaceOuterFrame(*frame, InitialFrameRect(screen->geometry()));
    SetMainWindow(frame.release());
    if (!Ctl3dEnabled())
        EnableCtl3d(true);
}

void mailtoApp::InitInstance()
{
    EnableCtl3d(true);
    try {
        TApplication::InitInstance();
    } catch (const FatalStartup &failure) {
        MDIClientWindow = nullptr;
        platform::Report(nullptr, failure.notice);
        PostQuitMessage(shell::FatalExitCode);
        return;
    }
    TDecoratedMDIFrame *frame = GetFrame();
    frame->DragAcceptFiles(true);
    // The frame's system menu is its own here, so it can always be had; the
    // message for a menu that cannot be extended has no cause to appear.
    ExtendSystemMenu(*frame);
    platform::ListenForWindowSearches(*frame,
                                      [this](const std::vector<std::string> &paths) { OpenAndTranslate(paths); });
    // A change of the default printer reaches the application as a notice
    // for the "windows" section, through the frame like every such event.
    auto *printers = new platform::PrinterSettingsWatcher(
        [frame](const std::string &section) {
            TSettingChangeArgs change{section};
            RouteEvent(*frame, change);
        },
        frame);
    printers->Check();
    frame->SendCommand(CM_FILENEW);
    OpenAndTranslate(std::exchange(files_, {}));
}

bool mailtoApp::CanClose()
{
    if (!TApplication::CanClose())
        return false;
    if (HelpShown)
        platform::WinHelp(GetFrame(), HelpFile, platform::HelpCommand::Quit);
    return true;
}

void mailtoApp::ShowHelpContents()
{
    HelpShown = platform::WinHelp(GetFrame(), HelpFile, platform::HelpCommand::Contents);
}

void mailtoApp::ShowHelpOnHelp()
{
    HelpShown = platform::WinHelp(GetFrame(), HelpFile, platform::HelpCommand::HelpOnHelp);
}

void mailtoApp::ShowAboutBox()
{
    mailtoAboutDlg dialog(GetFrame(), resources::AboutDialog);
    dialog.Execute();
}

void mailtoApp::OpenDroppedFiles(TDropFilesArgs &drop) { OpenAndTranslate(drop.paths); }

void mailtoApp::OpenAndTranslate(const std::vector<std::string> &paths)
{
    TDecoratedMDIFrame *frame = GetFrame();
    auto *client = frame ? dynamic_cast<mailtoMDIClient *>(frame->GetMDIClient()) : nullptr;
    if (!client)
        return;
    for (const std::string &path : paths)
        if (client->OpenDocumentFile(path))
            frame->SendCommand(CM_EDITTRANSLATEALL);
}
