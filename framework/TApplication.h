#pragma once
// The application object: the program's name, its main window, the run of
// the event loop, and the end of every routing path.
//
// Every event taken from the queue (input events and posted commands; not
// commands sent with TWindow::SendCommand) goes first to ProcessAppMsg,
// which may swallow it; by default it gives the main window its accelerators
// and key indicators. When the loop is about to wait, IdleAction enables the
// toolbar and corrects the status bar.

#include "framework/TEventHandler.h"

#include <memory>
#include <string>

class QEvent;
class QObject;
class QWidget;
class TFrameWindow;

class TApplication : public TEventHandler {
public:
    // The show states a program can be started with.
    enum ShowCommand : int {
        SW_HIDE = 0,
        SW_SHOWNORMAL = 1,
        SW_SHOWMINIMIZED = 2,
        SW_SHOWMAXIMIZED = 3,
        SW_SHOWNOACTIVATE = 4,
        SW_SHOW = 5,
        SW_MINIMIZE = 6,
        SW_SHOWMINNOACTIVE = 7,
        SW_SHOWNA = 8,
        SW_RESTORE = 9,
    };

    // Needs the process's QApplication. Becomes Current() and the routing tail.
    explicit TApplication(std::string name);
    ~TApplication() override;
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    DECLARE_RESPONSE_TABLE(TApplication);

    // The application object alive now, or null.
    static TApplication *Current();

    const std::string &GetName() const { return name_; }

    // The show state the program was started with; SW_SHOWNORMAL here.
    int nCmdShow = SW_SHOWNORMAL;
    // Shows a window as a show state asks.
    static void ShowWindow(QWidget &window, int cmdShow);

    // Takes the window over; it is destroyed with the application object.
    void SetMainWindow(TFrameWindow *window);
    TFrameWindow *GetMainWindow() const;

    // Whether the program may end: by default, whether the main window may close.
    virtual bool CanClose();

    // Instance initialisation once, then the event loop until a quit
    // request; returns the request's exit code. A request made before the
    // loop starts ends it at once.
    int Run();
    // Asks the loop to end once the events already waiting are handled.
    void PostQuitMessage(int exitCode = 0);

    // The classic 3-D look of dialogs and controls (Qt's "Windows" style).
    void EnableCtl3d(bool enable = true);
    bool Ctl3dEnabled() const { return ctl3d_; }

    // Sees each event taken from the queue first; true swallows it.
    virtual bool ProcessAppMsg(QObject *receiver, QEvent *event);
    // Runs when the loop is about to wait; changes nothing when run again.
    virtual void IdleAction();

protected:
    // Makes the main window; SetMainWindow it here.
    virtual void InitMainWindow() { }
    // InitMainWindow, then creates the main window and shows it with nCmdShow.
    virtual void InitInstance();

private:
    class MessagePump;

    std::string name_;
    std::unique_ptr<MessagePump> pump_;
    bool ctl3d_ = false;
    std::string plainStyle_;
};
