#pragma once
// The editor with Find, Replace and Find Next. A search runs from the
// selection in the chosen direction and goes on from the other end of the
// text when it reaches one; Next repeats the last search.

#include "framework/TEdit.h"
#include "framework/TFindReplaceDialog.h"

class TEditSearch : public TEdit {
    Q_OBJECT

public:
    explicit TEditSearch(QWidget *parent = nullptr, int id = 0, std::string_view text = {},
                         const QRect &geometry = QRect());

    DECLARE_RESPONSE_TABLE(TEditSearch);

    // The settings of the last search, as the dialogs left them.
    TFindReplaceDialog::TData SearchData;

    // Carry out one press of a dialog's button with `data`; a search that
    // finds nothing says so ("Cannot find ...") and returns false.
    bool DoSearch(TFindReplaceDialog::Action action, const TFindReplaceDialog::TData &data);

    void CmEditFind();
    void CmEditReplace();
    void CmEditFindNext();
    void CeEditFindNext(TCommandEnabler &ce);
    void CeEditReplace(TCommandEnabler &ce);

private:
    bool FindNext(const TFindReplaceDialog::TData &data);
    bool Replace(const TFindReplaceDialog::TData &data);
    bool ReplaceAll(const TFindReplaceDialog::TData &data);
    void ReportNotFound(const TFindReplaceDialog::TData &data);
};
