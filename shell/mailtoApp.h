#pragma once
// The application object of Varnolt: start-up and closing order, the
// single-instance rule, the main frame and its decorations, online help and
// the reaction to a change of the default printer.

#include "editor/AppFields.h"
#include "framework/Events.h"
#include "framework/TApplication.h"

#include <QCursor>

#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class TDecoratedMDIFrame;
class mailtoMDIClient;
struct TDropFilesArgs;

class mailtoApp : public TApplication, public mailtoAppFields {
public:
    // `files`: full paths named on the command line, opened after the first
    // document, or handed to a copy already running.
    explicit mailtoApp(std::vector<std::string> files = {});
    ~mailtoApp() override;

    DECLARE_RESPONSE_TABLE(mailtoApp);

    bool HelpShown = false;
    bool ContextHelpMode = false;
    std::optional<QCursor> HelpCursor;
    mailtoMDIClient *MDIClientWindow = nullptr;

    TDecoratedMDIFrame *GetFrame() const;

    bool CanClose() override;
    // Help keys first (FilterHelpKeys), then the framework's processing.
    bool ProcessAppMsg(QObject *receiver, QEvent *event) override;
    // Also looks at a printer change that came during a print job.
    void IdleAction() override;

    void ShowHelpContents();
    void ShowHelpOnHelp();
    void ShowAboutBox();
    void OpenDroppedFiles(TDropFilesArgs &drop);
    // Opens each file into a document of its own and translates it, as a
    // dropped file is; a file that cannot be opened gets its message.
    void OpenAndTranslate(const std::vector<std::string> &paths);
    void CheckPrinterChange(TSettingChangeArgs &change);
    void ToggleAlwaysOnTop();
    void HandleSystemCommand(TSysCommandArgs &args);
    void RefreshSystemMenu(TInitMenuArgs &args);
    void CeHelpContents(TCommandEnabler &ce) { ce.Enable(true); }

protected:
    void InitMainWindow() override;
    void InitInstance() override;

private:
    void ExtendSystemMenu(TDecoratedMDIFrame &frame);
    bool FilterHelpKeys(QObject *receiver, QEvent *event);
    void StartContextHelpMode();
    void EndContextHelpMode();
    bool IsInFrame(QObject *receiver) const;
    void ReplacePrinter();

    std::vector<std::string> files_;
    bool f1Down_ = false;
    bool printerCheckPending_ = false;
};
