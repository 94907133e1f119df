#pragma once
// The main frame's client area: the document windows and the commands that
// work on whole documents (New, Open and Translate, Open and View, Close).

#include "framework/TMDIClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QObject;
class TextStore;
class mailtoEditFile;

class mailtoMDIClient : public TMDIClient {
    Q_OBJECT

public:
    explicit mailtoMDIClient(QWidget *parent = nullptr);
    ~mailtoMDIClient() override;

    DECLARE_RESPONSE_TABLE(mailtoMDIClient);

    // Makes a document window for the file at `path`, or, without one, for
    // the file named in the application's file dialog settings; a given path
    // is put there first. False, after its message, when the file cannot be
    // opened, holds more than 30,000 bytes or no window can be made.
    bool OpenDocumentFile(const std::optional<std::string> &path = std::nullopt);

    void FileNew();
    void FileOpenTranslate();
    void FileOpenView();
    void FileClose();
    void EnableFileClose(TCommandEnabler &ce);
    // Prints the active document on the application's printer.
    void FilePrint();
    // The printer set-up dialog for the application's printer.
    void FilePrintSetup();
    // Print and Print Setup: with a document, while the printer has no error.
    void EnableFilePrint(TCommandEnabler &ce);

protected:
    // The framework's set-up, then the open and save dialogs' flags and file
    // types, then acceptance of dropped files.
    bool SetupWindow() override;

    // The editor of a new document; empty `fileName` for an untitled one.
    virtual mailtoEditFile *MakeEditor(const std::string &fileName, const TextStore &store);

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Files dragged over a document are the client's too: they are opened,
    // not pasted into it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The path chosen in the Open dialog with `title`, opened; false when
    // the dialog was cancelled or the file could not be opened.
    bool OpenChosenFile(const std::string &title);
    // Makes a document window with its own store and editor and puts it on
    // screen; false, after its message, when that cannot be done.
    bool MakeDocument(const std::string &title, const std::string &fileName);
    // Takes a drag that carries files; false leaves it to the widget under it.
    bool TakeFileDrag(QEvent *event);

    std::int16_t NextDocumentNumber = 1;
    std::vector<std::unique_ptr<TextStore>> stores_;
};
