#include "editor/mailtoEditFile.h"

#include "editor/AllocationProbe.h"
#include "editor/AppFields.h"
#include "editor/EditorNotices.h"
#include "editor/TextStore.h"
#include "framework/CommandIds.h"
#include "framework/TPrintMetrics.h"
#include "framework/TPrintText.h"
#include "framework/TPrinter.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "translate/CapacityNotices.h"
#include "translate/PasteCapacityTest.h"
#include "translate/TranslateMailtoText.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdint>
#include <new>
#include <optional>

// clang-format off
DEFINE_RESPONSE_TABLE(mailtoEditFile, TEditFile,
    EvCommandEnable(CM_EDITPASTEMAILTO, &mailtoEditFile::CeEditPasteMailto),
    EvCommand(CM_EDITPASTEMAILTO, &mailtoEditFile::EditPasteMailto),
    EvCommand(CM_EDITSELECTALL, &mailtoEditFile::EditSelectAll),
    EvCommand(CM_EDITTRANSLATEALL, &mailtoEditFile::EditTranslateAll),
    EvCommandEnable(CM_EDITTRANSLATEALL, &mailtoEditFile::CeHasText),
    EvCommandEnable(CM_EDITSELECTALL, &mailtoEditFile::CeHasText),
    EvCommand(CM_EDITPASTE, &mailtoEditFile::EditPasteView))
// clang-format on

namespace {

using platform::Report;

// The clipboard's text for a paste, or the message that says why there is
// none. The busy cursor is shown throughout and goes with `busy`.
std::optional<std::string> TakeClipboardText(QWidget *owner, std::optional<platform::BusyCursor> &busy,
                                             const platform::Notice &noText)
{
    if (!platform::clipboard::HasText()) {
        Report(owner, noText); // the message comes before the cursor is restored
        busy.reset();
        return std::nullopt;
    }
    // Another program can take the clipboard back between the two questions.
    std::optional<std::string> text = platform::clipboard::Text();
    if (!text) {
        busy.reset();
        Report(owner, editor::ClipboardDataNotice);
        return std::nullopt;
    }
    if (!translate::PasteCapacityTest(*text)) {
        busy.reset();
        Report(owner, translate::PasteCapacityNotice);
        return std::nullopt;
    }
    return text;
}

// The translation of `text`, or nothing after the message that says why
// not. The busy cursor goes before the message.
std::optional<std::string> TranslateReporting(QWidget *owner, const std::string &text,
                                              std::optional<platform::BusyCursor> &busy, editor::Allocation result,
                                              const platform::Notice &noMemory)
{
    translate::TranslationResult translation;
    try {
        editor::ProbeAllocation(result);
        translation = translate::TranslateMailtoText(text);
    } catch (const std::bad_alloc &) {
        busy.reset();
        Report(owner, noMemory);
        return std::nullopt;
    }
    if (std::holds_alternative<translate::CapacityExceeded>(translation)) {
        busy.reset();
        Report(owner, translate::TranslationCapacityNotice);
        return std::nullopt;
    }
    return std::move(std::get<std::string>(translation));
}

} // namespace

mailtoEditFile::mailtoEditFile(QWidget *parent, int id, std::string_view text, const QRect &geometry,
                               const std::string &fileName, const TextStore *store)
    : TEditFile(parent, id, text, geometry, fileName)
{
    if (store)
        SetTextLimit(store->Size());
}

bool mailtoEditFile::SetupWindow()
{
    if (!TEditFile::SetupWindow())
        return false;
    FileData = AppFields().FileDialogSettings;
    return true;
}

void mailtoEditFile::EditPasteView()
{
    std::optional<platform::BusyCursor> busy(std::in_place);
    std::optional<std::string> text = TakeClipboardText(this, busy, editor::NoClipboardTextView);
    if (!text)
        return;
    // Only the pasted text was measured; whether the document can hold the
    // sum is the editor's own limit.
    Insert(*text);
}

void mailtoEditFile::EditPasteMailto()
{
    std::optional<platform::BusyCursor> busy(std::in_place);
    std::optional<std::string> clip = TakeClipboardText(this, busy, editor::NoClipboardTextTranslate);
    if (!clip)
        return;

    std::string copy;
    try {
        editor::ProbeAllocation(editor::Allocation::PasteWorkingCopy);
        copy = std::move(*clip);
    } catch (const std::bad_alloc &) {
        busy.reset();
        Report(this, editor::WorkingCopyMemory);
        return;
    }

    std::optional<std::string> translated =
        TranslateReporting(this, copy, busy, editor::Allocation::PasteResult, editor::PasteResultMemory);
    if (!translated)
        return;
    // The whole document is replaced, not just the selection.
    SetText(*translated);
    SetModify(true);
}

void mailtoEditFile::EditTranslateAll()
{
    std::string copy;
    try {
        editor::ProbeAllocation(editor::Allocation::TranslateAllCopy);
        copy = GetText();
    } catch (const std::bad_alloc &) {
        Report(this, editor::DocumentCopyMemory);
        return;
    }

    std::optional<platform::BusyCursor> busy(std::in_place);
    std::optional<std::string> translated =
        TranslateReporting(this, copy, busy, editor::Allocation::TranslateAllResult, editor::TranslateAllResultMemory);
    if (!translated)
        return;
    // Cleared only now that the result is in hand, so a failure leaves the
    // document as it was. Clearing and writing are one step for Undo.
    QTextCursor step(document());
    step.beginEditBlock();
    Clear();
    SetText(*translated);
    step.endEditBlock();
    SetModify(true);
}

void mailtoEditFile::EditSelectAll() { SelectAll(); }

void mailtoEditFile::CeEditPasteMailto(TCommandEnabler &ce) { ce.Enable(platform::clipboard::HasText()); }

void mailtoEditFile::CeHasText(TCommandEnabler &ce) { ce.Enable(GetTextLen() != 0); }

QSize mailtoEditFile::GetWindowSizeLimit() const
{
    if (AppFields().PrintingDepth != 0)
        return QSize(PrintingSizeLimit, PrintingSizeLimit);
    return maximumSize();
}

void mailtoEditFile::PaintPrintedPage(QPainter &dc, const QRect &area)
{
    mailtoAppFields &app = AppFields();
    if (app.PrintingDepth == 0 || !app.AppPrinter)
        return;
    if (area.width() <= 0 || area.height() <= 0)
        return;
    dc.save();
    dc.setFont(TPrintMetrics::ChosenFont(this));
    const int lineHeight = TPrintMetrics::LineHeight(dc);
    const int linesPerPage = TPrintMetrics::LinesPerPage(area.height(), lineHeight);
    if (linesPerPage == 0) {
        dc.restore();
        return;
    }
    TPrinter::TData &setup = app.AppPrinter->GetSetup();
    const int lines = GetNumLines();
    setup.MinPage = 1;
    setup.MaxPage = std::int16_t((lines + linesPerPage - 1) / linesPerPage);
    const int first = setup.FromPage == -1 ? 1 : setup.FromPage;
    const int last = setup.ToPage == -1 ? 1 : setup.ToPage;
    for (int page = first; page <= last; ++page) {
        const int firstLine = (page - 1) * linesPerPage;
        // Lines of any length print whole: a long line runs off the page's edge.
        for (int i = 0; i < linesPerPage && firstLine + i < lines; ++i)
            TPrintText::DrawLine(dc, i * lineHeight, document()->findBlockByNumber(firstLine + i).text());
    }
    dc.restore();
}
