#pragma once
// The framework's multi-line editor. A document is bytes: the editor shows
// them through ByteText and gives back exactly the bytes it was given, with
// the user's edits in between. Typed and pasted characters become UTF-8; a
// typed line break becomes CR LF. Lines are not wrapped.

#include "framework/TWindow.h"

#include <QPlainTextEdit>
#include <QRect>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QPaintEvent;
class QTextCursor;
class EditMarks;

class TEdit : public QPlainTextEdit, public TWindow {
    Q_OBJECT

public:
    static constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

    explicit TEdit(QWidget *parent = nullptr, int id = 0, std::string_view text = {}, const QRect &geometry = QRect());
    ~TEdit() override;

    DECLARE_RESPONSE_TABLE(TEdit);

    int GetId() const { return id_; }

    // The whole text as bytes, and its length in bytes.
    std::string GetText() const;
    std::size_t GetTextLen() const;
    // Replaces the whole text as one step that can be undone and leaves the
    // modified flag clear; false, silently and with nothing changed, beyond
    // the limit.
    bool SetText(std::string_view bytes);
    // Replaces the whole text as a file's text just read: Undo starts after
    // it and the modified flag is clear. Nothing of the old text is kept
    // for Undo, which makes it cheaper than SetText for many lines.
    bool LoadText(std::string_view bytes);

    // Lines are separated by CR LF; an empty text has one line. A line's
    // bytes are without their CR LF; beyond the last line, empty.
    int GetNumLines() const;
    std::string GetLine(int lineNo) const;

    bool HasSelection() const;
    std::string GetSelectedText() const;
    // The selection as byte offsets, start and end; an offset inside a
    // character stands for that character's start.
    std::pair<std::size_t, std::size_t> GetSelection() const;
    void SetSelection(std::size_t start, std::size_t end);

    bool IsModified() const;
    void ClearModify() { SetModify(false); }
    void SetModify(bool modified);
    // The text as it stands becomes where Undo stops: nothing to undo or
    // redo, and unmodified until the next edit.
    void StartUndoHere();

    // The most bytes the text may hold. An edit that would make it longer
    // is refused with the bell and changes nothing.
    void SetTextLimit(std::size_t limit) { textLimit_ = limit; }
    std::size_t GetTextLimit() const { return textLimit_; }

    // Puts `bytes` in place of the selection, as one step that can be
    // undone; false, with the bell and nothing changed, beyond the limit.
    bool Insert(std::string_view bytes);

    // The editing operations, each as the user would do it.
    void Undo();
    void Redo(); // takes back the last Undo; Ctrl+Y
    void Cut();
    void Copy();
    bool Paste(); // the clipboard's text at the insertion point; false when refused
    void DeleteSelection();
    void Clear(); // all text, as one step that can be undone
    void SelectAll();

    // Command handlers and enablers of the event table.
    void CmEditUndo() { Undo(); }
    void CmEditCut() { Cut(); }
    void CmEditCopy() { Copy(); }
    void CmEditPaste() { Paste(); }
    void CmEditDelete() { DeleteSelection(); }
    void CmEditClear() { Clear(); }
    void CeEditUndo(TCommandEnabler &ce);
    void CeSelectEnable(TCommandEnabler &ce);
    void CePasteEnable(TCommandEnabler &ce);
    void CeCharsEnable(TCommandEnabler &ce);

protected:
    // The application's name, the caption of the framework's own boxes.
    static std::string ApplicationName();

    enum class UndoStep {
        Own,        // the insertion is a step of its own for Undo
        JoinTyping, // it continues the typing of the step before
    };

    // `cursor` with its selection replaced by `bytes`, within the limit.
    bool InsertAt(QTextCursor &cursor, std::string_view bytes, UndoStep step = UndoStep::Own);
    // Shows the blocks around an edit from `from` to the cursor as their
    // bytes now read.
    void KeepCanonical(QTextCursor &cursor, int from);
    // The same for the blocks around `from` to `to`; the cursor, wherever
    // it is, keeps its byte place.
    void KeepCanonical(QTextCursor &cursor, int from, int to);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void PaintMarks(const QRect &area);
    // Inserts what a key or an input method types.
    void Type(std::string_view bytes);

    EditMarks *marks_; // owned by the document
    int id_;
    std::size_t textLimit_ = NoLimit;
    // Where the typing of the last step ended, and the document's revision
    // then; -1 when the next character typed begins a step.
    int typedEnd_ = -1;
    int typedRevision_ = -1;
    // Whether the text the base editor last offered (a drop, a paste of the
    // selection) was refused by the limit.
    bool insertRefused_ = false;
};
