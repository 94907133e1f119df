#pragma once
// The editor that fills every document window: the framework's file editor
// with the commands that bring form text in from the clipboard, translated
// or not, and translate the whole document.

#include "framework/TEditFile.h"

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

protected:
    // After the base editor's own set-up, Save As takes the application's
    // dialog settings, so that it offers the same file types as the open commands.
    bool SetupWindow() override;
};
