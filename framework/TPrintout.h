#pragma once
// What one print job prints. The printer object asks it which pages the
// print dialog may offer, prepares it once the dialog has closed, and has it
// render every page that exists.

#include <QRect>
#include <QSize>

#include <string>

class QPainter;

class TPrintout {
public:
    explicit TPrintout(std::string title);
    virtual ~TPrintout();
    TPrintout(const TPrintout &) = delete;
    TPrintout &operator=(const TPrintout &) = delete;

    const std::string &GetTitle() const { return Title; }

    // The pages the print dialog offers: lowest and highest page, first and
    // last page of a selection. Zero for both pairs offers neither a page
    // range nor a selection. By default page 1 alone, no selection.
    virtual void QueryPageRange(int &minPage, int &maxPage, int &selFromPage, int &selToPage);
    // The page's device context and its size in device units, for the job.
    virtual void SetPrintParams(QPainter *dc, QSize pageSize);
    // Once, after the print dialog and before the first page.
    virtual void PrepareJob() { }
    // At the start and end of each copy.
    virtual void BeginDocument(int /*startPage*/, int /*endPage*/) { }
    virtual void EndDocument() { }
    // By default only page 1 exists.
    virtual bool PageExists(int page) { return page == 1; }
    // Draws one page; `area` is the whole page in device units.
    virtual void RenderPage(int /*page*/, QRect & /*area*/) { }
    // Once, after the last copy.
    virtual void EndPrinting() { }

protected:
    std::string Title;
    bool Banding = false;      // pages are printed whole
    bool ForceAllBands = true; // matters only with banding
    QPainter *DC = nullptr;
    QSize PageSize;
};
