#include "framework/TEdit.h"

#include "framework/ByteText.h"
#include "framework/CommandIds.h"
#include "framework/EditContextMenu.h"
#include "framework/EditMarks.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

bool IsCommandKey(const QKeyEvent *key)
{
    // Left to the frame's accelerators, which carry them as commands.
    for (auto standard :
         {QKeySequence::Undo, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
        if (key->matches(standard))
            return true;
    return key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier;
}

// Redo has no command of its own: Ctrl+Y is the editor's key for it,
// whatever the desktop's key scheme says.
bool IsRedoKey(const QKeyEvent *key) { return key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier; }

bool IsLineBreakKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A key with Alt held is a menu's key, not typing. One that no menu takes
// reaches the editor with its letter as text, and would type it.
bool IsAltChord(const QKeyEvent *key)
{
    return (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier && !key->text().isEmpty();
}

// Text that a key press types, by the rule of Qt's own text controls, so
// that all of it reaches the document through Insert.
bool IsTypedText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const auto modifiers = key->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first == u'\t'
           || (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

std::string Utf8(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE(TEdit, TWindow,
    EvCommand(CM_EDITUNDO, &TEdit::CmEditUndo),
    EvCommandEnable(CM_EDITUNDO, &TEdit::CeEditUndo),
    EvCommand(CM_EDITCUT, &TEdit::CmEditCut),
    EvCommandEnable(CM_EDITCUT, &TEdit::CeSelectEnable),
    EvCommand(CM_EDITCOPY, &TEdit::CmEditCopy),
    EvCommandEnable(CM_EDITCOPY, &TEdit::CeSelectEnable),
    EvCommand(CM_EDITPASTE, &TEdit::CmEditPaste),
    EvCommandEnable(CM_EDITPASTE, &TEdit::CePasteEnable),
    EvCommand(CM_EDITDELETE, &TEdit::CmEditDelete),
    EvCommandEnable(CM_EDITDELETE, &TEdit::CeSelectEnable),
    EvCommand(CM_EDITCLEAR, &TEdit::CmEditClear),
    EvCommandEnable(CM_EDITCLEAR, &TEdit::CeCharsEnable))
// clang-format on

TEdit::TEdit(QWidget *parent, int id, std::string_view text, const QRect &geometry)
    : QPlainTextEdit(parent), TWindow(static_cast<QWidget &>(*this)), id_(id)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    marks_ = new EditMarks(document());
    marks_->SetFont(font());
    if (geometry.isValid())
        setGeometry(geometry);
    if (!text.empty())
        LoadText(text);
}

TEdit::~TEdit() = default;

std::string TEdit::ApplicationName() { return QCoreApplication::applicationName().toStdString(); }

std::string TEdit::GetText() const { return ByteText::FromDisplay(document()->toRawText()); }

std::size_t TEdit::GetTextLen() const { return ByteText::ByteLength(document()->toRawText()); }

bool TEdit::SetText(std::string_view bytes)
{
    // The program's own text, not the user's: its callers report a refusal.
    if (bytes.size() > textLimit_)
        return false;
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.insertText(ByteText::ToDisplay(bytes));
    all.movePosition(QTextCursor::Start);
    setTextCursor(all);
    ClearModify();
    return true;
}

bool TEdit::LoadText(std::string_view bytes)
{
    // Undo is off while the text goes in, so that no step is recorded for
    // each of its lines only to be thrown away.
    document()->setUndoRedoEnabled(false);
    const bool set = SetText(bytes);
    StartUndoHere();
    return set;
}

int TEdit::GetNumLines() const { return document()->blockCount(); }

std::string TEdit::GetLine(int lineNo) const
{
    const QTextBlock block = document()->findBlockByNumber(lineNo);
    return block.isValid() ? ByteText::FromDisplay(block.text()) : std::string();
}

bool TEdit::HasSelection() const { return textCursor().hasSelection(); }

std::string TEdit::GetSelectedText() const { return ByteText::FromDisplay(textCursor().selectedText()); }

std::pair<std::size_t, std::size_t> TEdit::GetSelection() const
{
    const QTextCursor cursor = textCursor();
    const QString raw = document()->toRawText();
    const std::size_t start = ByteText::ByteLength(QStringView(raw).left(cursor.selectionStart()));
    return {start, start + ByteText::ByteLength(cursor.selectedText())};
}

void TEdit::SetSelection(std::size_t start, std::size_t end)
{
    const QString raw = document()->toRawText();
    QTextCursor cursor(document());
    cursor.setPosition(int(ByteText::DisplayIndex(raw, start)));
    cursor.setPosition(int(ByteText::DisplayIndex(raw, end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool TEdit::IsModified() const { return document()->isModified(); }

void TEdit::SetModify(bool modified) { document()->setModified(modified); }

void TEdit::StartUndoHere()
{
    // Emptying the undo stack alone would leave the document's record of
    // its unmodified state pointing at a step that is gone, and the next
    // change of layout or format, such as a key that only moves the cursor,
    // would find it modified. Turning undo off and on again empties the
    // stack and ties the unmodified state to where it now stands.
    QTextDocument *doc = document();
    doc->setModified(false);
    doc->setUndoRedoEnabled(false);
    doc->setUndoRedoEnabled(true);
}

bool TEdit::InsertAt(QTextCursor &cursor, std::string_view bytes, UndoStep step)
{
    const std::size_t length = GetTextLen() - ByteText::ByteLength(cursor.selectedText());
    if (bytes.size() > textLimit_ || length > textLimit_ - bytes.size()) {
        platform::MessageBeep(platform::Beep::Default);
        return false;
    }
    const int from = cursor.selectionStart();
    if (step == UndoStep::JoinTyping)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.insertText(ByteText::ToDisplay(bytes));
    KeepCanonical(cursor, from);
    cursor.endEditBlock();
    return true;
}

void TEdit::KeepCanonical(QTextCursor &cursor, int from) { KeepCanonical(cursor, from, cursor.position()); }

void TEdit::KeepCanonical(QTextCursor &cursor, int from, int to)
{
    // Bytes that meet at an edit can change how they read: a CR mark
    // followed by an LF mark is a line break, marks of C3 and A9 are an
    // "é". The blocks around the edit are shown anew as their bytes show,
    // within the same step for Undo, and the cursor keeps its byte place.
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(std::max(0, std::min(from, to) - 1));
    QTextBlock last = doc->findBlock(std::max(from, to));
    if (!first.isValid())
        return;
    if (!last.isValid())
        last = doc->lastBlock();
    QTextCursor range(doc);
    range.setPosition(first.position());
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString shown = range.selectedText();
    const QString canonical = ByteText::ToDisplay(ByteText::FromDisplay(shown));
    if (canonical == shown)
        return;
    const QString before = doc->toRawText();
    const std::size_t anchor = ByteText::ByteLength(QStringView(before).left(cursor.anchor()));
    const std::size_t position = ByteText::ByteLength(QStringView(before).left(cursor.position()));
    range.insertText(canonical);
    const QString after = doc->toRawText();
    cursor.setPosition(int(ByteText::DisplayIndex(after, anchor)));
    cursor.setPosition(int(ByteText::DisplayIndex(after, position)), QTextCursor::KeepAnchor);
}

bool TEdit::Insert(std::string_view bytes)
{
    QTextCursor cursor = textCursor();
    if (!InsertAt(cursor, bytes))
        return false;
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void TEdit::Type(std::string_view bytes)
{
    // Characters typed one after another are one step for Undo, so that it
    // takes back what was just typed. A move of the cursor or any other
    // change between them begins a new step, and so does an unmodified
    // document: a step joined after a save would hide the change from the
    // modified flag.
    QTextCursor cursor = textCursor();
    const QTextDocument *doc = document();
    const bool continues = !cursor.hasSelection() && cursor.position() == typedEnd_ && doc->revision() == typedRevision_
                           && doc->isModified() && doc->isUndoAvailable();
    typedEnd_ = -1;
    if (!InsertAt(cursor, bytes, continues ? UndoStep::JoinTyping : UndoStep::Own))
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
    typedEnd_ = cursor.position();
    typedRevision_ = doc->revision();
}

void TEdit::Undo() { undo(); }

void TEdit::Redo() { redo(); }

void TEdit::Cut()
{
    if (!HasSelection())
        return;
    Copy();
    DeleteSelection();
}

void TEdit::Copy()
{
    if (HasSelection())
        platform::clipboard::SetText(GetSelectedText());
}

bool TEdit::Paste()
{
    const auto bytes = platform::clipboard::Text();
    return bytes && Insert(*bytes);
}

void TEdit::DeleteSelection()
{
    QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    KeepCanonical(cursor, from);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TEdit::Clear()
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    setTextCursor(all);
}

void TEdit::SelectAll() { selectAll(); }

void TEdit::CeEditUndo(TCommandEnabler &ce) { ce.Enable(IsModified()); }

void TEdit::CeSelectEnable(TCommandEnabler &ce) { ce.Enable(HasSelection()); }

void TEdit::CePasteEnable(TCommandEnabler &ce) { ce.Enable(platform::clipboard::HasText()); }

void TEdit::CeCharsEnable(TCommandEnabler &ce) { ce.Enable(!document()->isEmpty()); }

bool TEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && IsCommandKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (IsRedoKey(event)) {
        Redo();
        event->accept();
        return;
    }
    if (IsLineBreakKey(event)) {
        Type("\r\n");
        event->accept();
        return;
    }
    if (IsAltChord(event)) {
        event->ignore();
        return;
    }
    if (IsTypedText(event)) {
        Type(Utf8(event->text()));
        event->accept();
        return;
    }
    typedEnd_ = -1;
    const int blocks = document()->blockCount();
    const int length = document()->characterCount();
    // One step for Undo, the base editor's change and the one it may bring.
    QTextCursor step(document());
    step.beginEditBlock();
    QPlainTextEdit::keyPressEvent(event);
    // Backspace and Delete join what stood apart.
    if (document()->characterCount() != length || document()->blockCount() != blocks) {
        QTextCursor cursor = textCursor();
        KeepCanonical(cursor, cursor.position());
        setTextCursor(cursor);
    }
    step.endEditBlock();
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The committed text goes in as bytes like typed text; the rest of the
    // event (the text being composed) is the base editor's.
    Type(Utf8(event->commitString()));
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&rest);
    event->accept();
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    RouteEditContextMenu(*menu, *this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    // A drag of the selection begins and ends within the base editor's
    // move: the drop, here or in another window, is over when it returns.
    // A move takes the text from where it was, and the bytes on either side
    // of that place are joined as after a deletion by hand, in the step for
    // Undo that took the text away.
    QTextCursor left(document());
    left.setPosition(textCursor().selectionStart());
    const int revision = document()->revision();
    QPlainTextEdit::mouseMoveEvent(event);
    if (document()->revision() == revision)
        return;
    QTextCursor cursor = textCursor();
    cursor.joinPreviousEditBlock();
    KeepCanonical(cursor, left.position(), left.position());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TEdit::dropEvent(QDropEvent *event)
{
    insertRefused_ = false;
    QPlainTextEdit::dropEvent(event);
    // The base editor takes every drop it may insert as done, also one the
    // limit refuses; the window the text came from would then take a move
    // as done and remove the text there.
    if (event->isAccepted() && insertRefused_) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

QMimeData *TEdit::createMimeDataFromSelection() const { return platform::clipboard::MakeMimeData(GetSelectedText()); }

bool TEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return platform::clipboard::BytesOf(source).has_value();
}

void TEdit::insertFromMimeData(const QMimeData *source)
{
    const auto bytes = platform::clipboard::BytesOf(source);
    insertRefused_ = !bytes || !Insert(*bytes);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    PaintMarks(event->rect());
}

void TEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // The base editor gives the document the new font; the marks keep
    // their own font after it.
    if (event->type() == QEvent::FontChange)
        marks_->SetFont(font());
}

void TEdit::PaintMarks(const QRect &area)
{
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    const EditMarks::Colours colours{palette().color(QPalette::Text), palette().color(QPalette::Highlight),
                                     palette().color(QPalette::HighlightedText)};
    const QTextCursor cursor = textCursor();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > area.bottom())
            break;
        if (box.bottom() >= area.top())
            marks_->Paint(painter, block, box, area, cursor.selectionStart(), cursor.selectionEnd(), colours);
    }
}
