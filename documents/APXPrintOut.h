#pragma once
// The printout of a document: its editor's lines, page after page, at the
// size they have on the screen, from the top-left corner of each page's
// printable area.

#include "framework/TPrintout.h"

#include <QRect>
#include <QSize>

class TPrinter;
class mailtoEditFile;

class APXPrintOut : public TPrintout {
public:
    enum class MapMode {
        Text,
        Anisotropic
    };

    // `scale` on maps the page so that one logical unit is one screen pixel.
    APXPrintOut(const std::string &title, mailtoEditFile *window, TPrinter *printer, bool scale = true,
                MapMode mapMode = MapMode::Anisotropic);
    ~APXPrintOut() override;

    // All zero: the print dialog offers neither a page range nor a selection.
    void QueryPageRange(int &minPage, int &maxPage, int &selFromPage, int &selToPage) override;
    // Measures the lines a page holds and makes a first guess at the page
    // count, which the first page rendered corrects.
    void PrepareJob() override;
    bool PageExists(int page) override;
    void RenderPage(int page, QRect &area) override;

    int GetLinesPerPage() const { return LinesPerPage; }

private:
    // The editor fitted to the page while it lives; put back on every way out.
    class PageFit;

    // Maps the page onto page units and gives the editor window the page's
    // size without redrawing it; returns the page's size in page units.
    QSize FitWindowToPage();
    // Puts back the editor window's size and redrawing and the page's mapping.
    void RestoreWindow();

    mailtoEditFile *Window;
    bool Scale;
    TPrinter *Printer;
    MapMode MapMode_;
    int LinesPerPage = 0;

    bool SavedMapping = false; // whether the view transform was on
    QRect SavedViewport;
    QRect SavedWindowExt;
    QRect OrgWindowRect;
    QSize SavedMaxSize;
    bool SavedUpdates = true;
};
