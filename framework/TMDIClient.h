#pragma once
// The area of the main frame that holds the document windows: which one is
// active, their arrangement, and closing them all or none.

#include "framework/TWindow.h"

#include <QMdiArea>

#include <vector>

class TCommandEnabler;
class TMDIChild;

class TMDIClient : public QMdiArea, public TWindow {
    Q_OBJECT

public:
    explicit TMDIClient(QWidget *parent = nullptr);
    ~TMDIClient() override;

    DECLARE_RESPONSE_TABLE(TMDIClient);

    // The active document window, or null when there is none.
    TMDIChild *GetActiveMDIChild() const;
    // The document windows that are open, oldest first.
    std::vector<TMDIChild *> GetChildren() const;

    // Puts `child`, made for this client, on screen: sets it up, shows it
    // (maximised if asked) and makes it the active one. When its set-up
    // fails the child is deleted and false returned.
    bool CreateChild(TMDIChild *child, bool maximized = false);

    void CascadeChildren();
    void TileChildren();
    // Lines the minimised windows up along the bottom, left to right.
    void ArrangeIcons();
    // Closes every document window if each one may close; at the first that
    // may not, closes none and returns false.
    bool CloseChildren();

    // Whether every document window may close, asked in turn.
    bool CanClose() override;

    void CmCascadeChildren() { CascadeChildren(); }
    void CmTileChildren() { TileChildren(); }
    void CmArrangeIcons() { ArrangeIcons(); }
    void CmCloseChildren() { CloseChildren(); }
    void CmChildActionEnable(TCommandEnabler &ce);
};
