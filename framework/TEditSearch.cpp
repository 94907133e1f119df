#include "framework/TEditSearch.h"

#include "framework/ByteText.h"
#include "framework/CommandIds.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"

#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

using Flag = TFindReplaceDialog::Flags;

QTextDocument::FindFlags FindFlags(const TFindReplaceDialog::TData &data, bool forward)
{
    QTextDocument::FindFlags flags;
    if (data.Flags & Flag::MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (data.Flags & Flag::WholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (!forward)
        flags |= QTextDocument::FindBackward;
    return flags;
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
    QTextCursor found = document()->find(needle, textCursor(), FindFlags(data, forward));
    if (found.isNull()) {
        QTextCursor otherEnd(document());
        otherEnd.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
        found = document()->find(needle, otherEnd, FindFlags(data, forward));
    }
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
    // The selection is replaced when it is what is sought; then, or
    // otherwise, the next one is found.
    QTextCursor cursor = textCursor();
    const auto sensitivity = data.Flags & Flag::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (cursor.hasSelection() && QString::compare(cursor.selectedText(), Needle(data.FindWhat), sensitivity) == 0) {
        if (!InsertAt(cursor, data.ReplaceWith))
            return false;
        setTextCursor(cursor);
    }
    return FindNext(data);
}

bool TEditSearch::ReplaceAll(const TFindReplaceDialog::TData &data)
{
    platform::BusyCursor busy;
    const QString needle = Needle(data.FindWhat);
    std::vector<QTextCursor> matches;
    std::size_t removed = 0;
    for (QTextCursor found = document()->find(needle, 0, FindFlags(data, true)); !found.isNull();
         found = document()->find(needle, found, FindFlags(data, true))) {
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
