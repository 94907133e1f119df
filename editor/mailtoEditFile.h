#pragma once
// The editor that fills every document window: the framework's file editor
// with the commands that bring form text in from the clipboard, translated
// or not, and translate the whole document.

#include "framework/TEditFile.h"

class QPainter;
class TextStore;

class mailtoEditFile : public TEditFile {
    Q_OBJECT
public:
    // `store`, when given, bounds the text: the editor holds at most its size.
    explicit mailtoEditFile(QWidget *parent = nullptr, int id = 0, std::string_view text = {},
                            const QRect &geometry = QRect(), const std::string &fileName = {},
                            const TextStore *store = nullptr);

    DECLARE_RESPONSE_TABLE(mailtoEditFile);

    void EditPasteView();
    void EditPasteMailto();
    void EditTranslateAll();
    void EditSelectAll();

    void CeEditPasteMailto(TCommandEnabler &ce);
    void CeHasText(TCommandEnabler &ce);

    // The editor's painting while its document is printed: the lines of the
    // pages from the application printer's from page to its to page (-1
    // counting as 1), `area` being one page in page units; it also sets the
    // printer's page count. Nothing unless a job is under way.
    void PaintPrintedPage(QPainter &dc, const QRect &area);
    // The window size limits query: while a job is under way the window may
    // grow to PrintingSizeLimit in each direction, otherwise the base
    // editor's limit.
    QSize GetWindowSizeLimit() const;
    static constexpr int PrintingSizeLimit = 32000;

protected:
    // After the base editor's own set-up, Save As takes the application's
    // dialog settings, so that it offers the same file types as the open commands.
    bool SetupWindow() override;
};
