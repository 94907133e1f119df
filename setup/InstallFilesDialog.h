#pragma once
// The copy dialog: the file being copied, from where to where, a progress
// bar drawn in pixels and Cancel, answered between the copy's blocks.

#include "setup/CopyDialog.h"
#include "setup/SetupDialogs.h"

#include <QElapsedTimer>
#include <QPointer>

namespace setup {

extern const DialogTemplate DLG_INSTALLFILES;

// The hidden group box whose top-left corner is the progress bar's.
inline constexpr int progressCorner = 201;

// Paints the bar's frame; Cancel, when confirmed, sets cancelRequested and
// closes the dialog with 1, else repaints it at once.
bool INSTALLFILESDLGPROC(SetupDialog &dialog, DialogMessage message, int id);

// The bar at `percent`: 3 pixels a percent filled blue, the rest of its
// 300 white, the percentage white on the blue and black on the white.
// Percentages past 100 run past the frame.
void drawProgress(SetupDialog &dialog, int percent);

// The copy dialog as the copy sees it: created modeless over the background
// window and shown, destroyed with this object.
class InstallFilesDialog final : public CopyDialog {
public:
    InstallFilesDialog(SetupRun &run, QWidget *background);
    ~InstallFilesDialog() override;
    InstallFilesDialog(const InstallFilesDialog &) = delete;
    InstallFilesDialog &operator=(const InstallFilesDialog &) = delete;

    void setItemText(int id, const std::string &text) override;
    void drawProgress(int percent) override;
    void dispatchOneMessage() override;
    QWidget *window() override;

    SetupDialog *dialog() const { return dialog_; }

    // Lets the texts set since they were last painted be painted by the
    // next dispatch (or the event loop of a box over the dialog).
    void showTexts();

private:
    QPointer<SetupDialog> dialog_;
    // What the bar shows now, so that a block that leaves the percentage
    // as it was costs no drawing.
    int drawnPercent_ = -1;
    int drawnOnPaint_ = -1;
    // Painting the three texts costs more than copying a small file, so
    // texts that change again within one frame of the screen are not
    // painted: their labels wait, unpainted, for the frame to pass.
    bool textsWaiting_ = false;
    QElapsedTimer textsShown_;
};

} // namespace setup
