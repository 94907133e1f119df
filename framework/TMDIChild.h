#pragma once
// A document window inside the MDI client: a title of its own, one client
// window filling it, and a close that first asks whether it may.

#include "framework/TWindow.h"

#include <QMdiSubWindow>

#include <string>

class QCloseEvent;
class QIcon;
class TMDIClient;

class TMDIChild : public QMdiSubWindow, public TWindow {
    Q_OBJECT

public:
    // `clientWindow` fills the window and becomes its child.
    TMDIChild(TMDIClient &parent, const std::string &title, QWidget *clientWindow);
    ~TMDIChild() override;

    DECLARE_RESPONSE_TABLE(TMDIChild);

    QWidget *GetClientWindow() const { return widget(); }

    // The window's own title, as it was given.
    const std::string &GetTitle() const { return title_; }
    // The title the window shows: its own title, " - " and the document's
    // name; the name alone when the own title is empty.
    const std::string &GetWindowTitle() const { return shownTitle_; }
    void SetDocTitle(const std::string &docName);

    void SetIcon(const QIcon &icon, int resourceId);
    int GetIconId() const { return iconId_; }

    // Whether the window may close: whether its client window may.
    bool CanClose() override;
    // Closes the window without asking again; for callers that have asked.
    void Destroy();
    bool IsClosing() const { return closing_; }

protected:
    // Sets up the client window, which names the document.
    bool SetupWindow() override;
    // A close from the close box or the system menu asks first.
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowTitle(const std::string &title);
    // The system menu of a document window, as the system gives it.
    void KeepTheSystemsMenu();

    std::string title_;
    std::string shownTitle_;
    int iconId_ = 0;
    bool closing_ = false;
};
