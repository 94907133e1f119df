// What a user waits for in a document window, on the worst shapes a
// 30,000-byte document can take and on random form text: opening it,
// replacing its text, its layout, a full paint, the cursor's blink, a
// scroll step, a typed key, and Translate All with its paint. The editor
// is shown at the size of a document window, at 1x.

#include "editor/mailtoEditFile.h"
#include "framework/ByteText.h"
#include "platform/MessageBox.h"
#include "tools/benchmarks/Documents.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr QSize WindowSize(760, 520);

std::unique_ptr<mailtoEditFile> ShownEditor(const std::string &bytes, QWidget *frame = nullptr)
{
    auto editor = std::make_unique<mailtoEditFile>(frame);
    editor->resize(WindowSize);
    editor->show();
    editor->LoadText(bytes); // as a file is read
    editor->viewport()->repaint();
    return editor;
}

// The cursor where a user would look at it: some way into the first line
// and some lines down, scrolled into view.
void PlaceCursor(mailtoEditFile &editor)
{
    QTextDocument *doc = editor.document();
    const QTextBlock block = doc->findBlockByNumber(std::min(10, doc->blockCount() - 1));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(40, block.length() - 1));
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    QCoreApplication::processEvents();
}

// A document window opens in a frame already on the screen. A window of
// its own would paint nothing before the window system exposes it, and
// its first paint would fall outside the measured time.
void Open(benchmark::State &state, const std::string &bytes)
{
    QWidget frame;
    frame.resize(WindowSize);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) {
        state.SkipWithError("the frame was not shown");
        return;
    }
    for (auto _ : state) {
        auto editor = ShownEditor(bytes, &frame);
        state.PauseTiming();
        editor.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Qt's own part of an open: the same text put into a document of its own
// with the editor's layout, undo off, and nothing else. An open cannot take
// less while each line is a block of its own.
void BareDocument(benchmark::State &state, const std::string &bytes)
{
    const QString text = ByteText::ToDisplay(bytes);
    for (auto _ : state) {
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        document->setUndoRedoEnabled(false);
        QTextCursor(document.get()).insertText(text);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void SetTextOnly(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    for (auto _ : state)
        editor->SetText(bytes);
}

// The text set and every block laid out, as when the user scrolls through
// all of it.
void Layout(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    QTextDocument *doc = editor->document();
    for (auto _ : state) {
        editor->SetText(bytes);
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            benchmark::DoNotOptimize(doc->documentLayout()->blockBoundingRect(block));
    }
}

void FullPaint(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    PlaceCursor(*editor);
    for (auto _ : state)
        editor->viewport()->repaint();
}

void Blink(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    PlaceCursor(*editor);
    // What the blink asks for: the cursor's rectangle and a little beside it.
    const QRect area = editor->cursorRect().adjusted(-4, 0, 4, 0);
    for (auto _ : state)
        editor->viewport()->repaint(area);
}

void Scroll(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    PlaceCursor(*editor);
    QScrollBar *bar =
        editor->document()->blockCount() > 40 ? editor->verticalScrollBar() : editor->horizontalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        QCoreApplication::processEvents();
        forward = !forward;
    }
}

void TypeKey(benchmark::State &state, const std::string &bytes)
{
    auto editor = ShownEditor(bytes);
    PlaceCursor(*editor);
    bool type = true;
    for (auto _ : state) {
        // A letter, then Backspace: the document stays the same size.
        QTest::keyClick(editor.get(), type ? Qt::Key_A : Qt::Key_Backspace);
        QCoreApplication::processEvents();
        type = !type;
    }
}

void TranslateAll(benchmark::State &state, const std::string &bytes)
{
    platform::testhook::Recorder boxes; // a capacity box must not wait for an answer
    auto editor = ShownEditor(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetText(bytes);
        editor->viewport()->repaint();
        state.ResumeTiming();
        editor->EditTranslateAll();
        editor->viewport()->repaint();
    }
    if (!boxes.shown.empty())
        state.SkipWithError("the translation was refused");
}

const bool registered = [] {
    const std::pair<const char *, void (*)(benchmark::State &, const std::string &)> operations[] = {
        {"Open", Open},     {"BareDocument", BareDocument}, {"SetText", SetTextOnly},
        {"Layout", Layout}, {"FullPaint", FullPaint},       {"Blink", Blink},
        {"Scroll", Scroll}, {"TypeKey", TypeKey},           {"TranslateAll", TranslateAll},
    };
    for (const auto &[name, operation] : operations)
        for (const auto &[shape, bytes] :
             operation == TranslateAll ? benchdocs::TranslationShapes() : benchdocs::EditorShapes())
            benchmark::RegisterBenchmark(
                ("BM_Editor" + std::string(name) + "/" + shape).c_str(),
                [operation = operation, bytes = bytes](benchmark::State &state) { operation(state, bytes); })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
