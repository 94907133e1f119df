#include "framework/TEditSearch.h"

#include "framework/ByteText.h"
#include "framework/CommandIds.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

using Flag = TFindReplaceDialog::Flags;

// Whether a character belongs to a word: letters and digits of any script,
// and the accents that combine with them.
bool InWord(char32_t ch) { return QChar::isLetterOrNumber(ch) || QChar::isMark(ch); }

bool IsWholeWord(QStringView text, qsizetype start, qsizetype end)
{
    if (start > 0) {
        char32_t before = text[start - 1].unicode();
        if (QChar::isLowSurrogate(before) && start > 1 && text[start - 2].isHighSurrogate())
            before = QChar::surrogateToUcs4(text[start - 2], text[start - 1]);
        if (InWord(before))
            return false;
    }
    if (end < text.size()) {
        char32_t after = text[end].unicode();
        if (QChar::isHighSurrogate(after) && end + 1 < text.size() && text[end + 1].isLowSurrogate())
            after = QChar::surrogateToUcs4(text[end], text[end + 1]);
        if (InWord(after))
            return false;
    }
    return true;
}

// The match of `needle` nearest to the document position `from`: forward,
// the first that begins there or after; backward, the last that begins
// before it. The text document's own search is not used: it takes a
// no-break space for a blank, which would find and replace bytes that are
// not what is sought, and after refusing a match as no whole word it steps
// over a whole word that begins where the refused one ends.
QTextCursor Search(QTextDocument *document, const QString &needle, int from, const TFindReplaceDialog::TData &data,
                   bool forward)
{
    if (needle.isEmpty()) // it would be found everywhere, and Replace All would never end
        return {};
    const auto sensitivity = data.Flags & Flag::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = data.Flags & Flag::WholeWord;
    const auto found = [&](const QTextBlock &block, qsizetype at) {
        QTextCursor match(document);
        match.setPosition(block.position() + int(at));
        match.setPosition(block.position() + int(at + needle.size()), QTextCursor::KeepAnchor);
        return match;
    };
    if (forward) {
        for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (qsizetype at = std::max(0, from - block.position()); (at = text.indexOf(needle, at, sensitivity)) >= 0;
                 ++at)
                if (!wholeWord || IsWholeWord(text, at, at + needle.size()))
                    return found(block, at);
        }
        return {};
    }
    if (from <= 0)
        return {};
    for (QTextBlock block = document->findBlock(from - 1); block.isValid(); block = block.previous()) {
        const QString text = block.text();
        // QString takes a negative start as counted from the end: stop first.
        for (qsizetype at = std::min<qsizetype>(from - 1 - block.position(), text.size() - 1);
             at >= 0 && (at = text.lastIndexOf(needle, at, sensitivity)) >= 0; --at)
            if (!wholeWord || IsWholeWord(text, at, at + needle.size()))
                return found(block, at);
    }
    return {};
}

// Whether `selection` is a match by the rules of Search: within its line,
// and a whole word where one is asked for. Only the selection's line is
// looked at.
bool IsMatch(const QTextCursor &selection, const QString &needle, const TFindReplaceDialog::TData &data)
{
    const int start = selection.selectionStart();
    if (needle.isEmpty() || selection.selectionEnd() - start != needle.size())
        return false;
    const QTextBlock block = selection.document()->findBlock(start);
    const QString text = block.text();
    const qsizetype at = start - block.position();
    const auto sensitivity = data.Flags & Flag::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return QStringView(text).mid(at, needle.size()).indexOf(needle, 0, sensitivity) == 0
           && (!(data.Flags & Flag::WholeWord) || IsWholeWord(text, at, at + needle.size()));
}

// What is sought, as the text shows it: a character that shows as marks in
// a document is sought as those marks.
QString Needle(const std::string &typed) { return ByteText::ToDisplay(typed); }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE(TEditSearch, TEdit,
    EvCommand(CM_EDITFIND, &TEditSearch::CmEditFind),
    EvCommand(CM_EDITREPLACE, &TEditSearch::CmEditReplace),
    EvCommandEnable(CM_EDITREPLACE, &TEditSearch::CeEditReplace),
    EvCommand(CM_EDITFINDNEXT, &TEditSearch::CmEditFindNext),
    EvCommandEnable(CM_EDITFINDNEXT, &TEditSearch::CeEditFindNext))
// clang-format on

TEditSearch::TEditSearch(QWidget *parent, int id, std::string_view text, const QRect &geometry)
    : TEdit(parent, id, text, geometry)
{ }

void TEditSearch::CmEditFind()
{
    TFindReplaceDialog::Execute(TFindReplaceDialog::Kind::Find, this, SearchData,
                                [this](auto action, const auto &data) { DoSearch(action, data); });
}

void TEditSearch::CmEditReplace()
{
    TFindReplaceDialog::Execute(TFindReplaceDialog::Kind::Replace, this, SearchData,
                                [this](auto action, const auto &data) { DoSearch(action, data); });
}

void TEditSearch::CmEditFindNext()
{
    if (SearchData.FindWhat.empty())
        CmEditFind();
    else
        DoSearch(TFindReplaceDialog::Action::FindNext, SearchData);
}

void TEditSearch::CeEditFindNext(TCommandEnabler &ce) { ce.Enable(!SearchData.FindWhat.empty()); }

void TEditSearch::CeEditReplace(TCommandEnabler &ce) { ce.Enable(!isReadOnly()); }

bool TEditSearch::DoSearch(TFindReplaceDialog::Action action, const TFindReplaceDialog::TData &data)
{
    SearchData = data;
    if (data.FindWhat.empty())
        return false;
    switch (action) {
    case TFindReplaceDialog::Action::FindNext:
        return FindNext(data);
    case TFindReplaceDialog::Action::Replace:
        return Replace(data);
    case TFindReplaceDialog::Action::ReplaceAll:
        return ReplaceAll(data);
    }
    return false;
}

bool TEditSearch::FindNext(const TFindReplaceDialog::TData &data)
{
    const bool forward = data.Flags & Flag::Down;
    const QString needle = Needle(data.FindWhat);
    const QTextCursor cursor = textCursor();
    QTextCursor found =
        Search(document(), needle, forward ? cursor.selectionEnd() : cursor.selectionStart(), data, forward);
    if (found.isNull())
        found = Search(document(), needle, forward ? 0 : document()->characterCount() - 1, data, forward);
    if (found.isNull()) {
        ReportNotFound(data);
        return false;
    }
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

bool TEditSearch::Replace(const TFindReplaceDialog::TData &data)
{
    // The selection is replaced when it is what is sought, by the same
    // rules as a search; then, or otherwise, the next one is found.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && IsMatch(cursor, Needle(data.FindWhat), data)) {
        const std::size_t start = GetSelection().first;
        if (!InsertAt(cursor, data.ReplaceWith))
            return false;
        setTextCursor(cursor);
        // Going up, the search goes on before the replacement: within it,
        // it would find and replace again what it has just put in.
        if (!(data.Flags & Flag::Down))
            SetSelection(start, start);
    }
    return FindNext(data);
}

bool TEditSearch::ReplaceAll(const TFindReplaceDialog::TData &data)
{
    platform::BusyCursor busy;
    const QString needle = Needle(data.FindWhat);
    std::vector<QTextCursor> matches;
    std::size_t removed = 0;
    for (QTextCursor found = Search(document(), needle, 0, data, true); !found.isNull();
         found = Search(document(), needle, found.selectionEnd(), data, true)) {
        removed += ByteText::ByteLength(found.selectedText());
        matches.push_back(found);
    }
    if (matches.empty()) {
        ReportNotFound(data);
        return false;
    }
    const std::size_t kept = GetTextLen() - removed;
    const std::size_t added = data.ReplaceWith.size() * matches.size();
    if (data.ReplaceWith.size() > GetTextLimit() / matches.size() || kept > GetTextLimit() - added) {
        platform::MessageBeep(platform::Beep::Default);
        return false;
    }
    const QString replacement = ByteText::ToDisplay(data.ReplaceWith);
    QTextCursor edit(document());
    edit.beginEditBlock();
    // Where the first match began, wherever the replacements move it.
    QTextCursor first(document());
    first.setPosition(matches.front().selectionStart());
    first.setKeepPositionOnInsert(true);
    for (QTextCursor &match : matches)
        match.insertText(replacement);
    // Bytes on either side of a match that is gone meet, and may now read
    // as a line break or a letter, as they do when deleted by hand.
    QTextCursor last = matches.back();
    last.clearSelection();
    KeepCanonical(last, first.position());
    edit.endEditBlock();
    setTextCursor(last);
    ensureCursorVisible();
    return true;
}

void TEditSearch::ReportNotFound(const TFindReplaceDialog::TData &data)
{
    platform::MessageBox(this, "Cannot find \"" + data.FindWhat + "\".", ApplicationName(),
                         platform::Icon::Information);
}
