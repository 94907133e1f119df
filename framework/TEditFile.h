#pragma once
// The editor of one file: reads it when its window is set up, saves it
// byte for byte, and asks before changes would be lost.

#include "framework/TEditSearch.h"
#include "framework/TOpenSaveDialog.h"

#include <string>

class TEditFile : public TEditSearch {
    Q_OBJECT

public:
    explicit TEditFile(QWidget *parent = nullptr, int id = 0, std::string_view text = {},
                       const QRect &geometry = QRect(), const std::string &fileName = {});

    DECLARE_RESPONSE_TABLE(TEditFile);

    // The settings of the Save As dialog; a derived class may replace them
    // during its set-up.
    TOpenSaveDialog::TData FileData;

    const std::string &GetFileName() const { return fileName_; }
    // Names the document anew (empty: no file name) and says so through
    // DocNameChanged.
    void SetFileName(const std::string &fileName);
    // The file name, or "Document" when there is none.
    std::string GetDocName() const;

    // Makes the file's bytes the whole text and clears the modified flag.
    // False, with the text emptied once the file is open, when it cannot be
    // opened, holds more than the text limit or cannot be read in full.
    // Shows nothing; set-up reports the failure.
    bool Read(const std::string &fileName = {});
    // Writes the whole text to the file, replacing it only once the new
    // content is safely on disk; clears the modified flag on success. Shows
    // nothing.
    bool Write(const std::string &fileName = {});

    // Save and Save As as the user chooses them: they report a failure
    // themselves and return whether the text was saved.
    bool Save();
    bool SaveAs();

    // A modified document asks whether to save it first.
    bool CanClose() override;

    void CmFileSave() { Save(); }
    void CmFileSaveAs() { SaveAs(); }
    void CeFileSave(TCommandEnabler &ce);

Q_SIGNALS:
    // The name the document window shows for this document has changed.
    void DocNameChanged(const QString &docName);

protected:
    // Names the document and reads its file, if it has one; a file that
    // cannot be read is reported and the document is left without a name.
    bool SetupWindow() override;

private:
    bool WriteReporting(const std::string &fileName);

    std::string fileName_;
};
