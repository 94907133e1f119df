// Documents of the shapes that are hardest on the editor's display (one
// line where marks and letters alternate thousands of times, thousands of
// lines, every byte value, characters no font has): each opens, selects,
// copies and saves its bytes unchanged, moves by keys one character at a
// time, and shows every mark as a cell of its own.

#include "editor/mailtoEditFile.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/EditMarks.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Repeated(const std::string &piece, std::size_t size)
{
    std::string text;
    while (text.size() + piece.size() <= size)
        text += piece;
    return text;
}

struct Shape {
    const char *name;
    std::string bytes;
};

std::vector<Shape> Shapes()
{
    std::string everyByte;
    for (int i = 0; everyByte.size() < 29999; ++i)
        everyByte += char(i & 0xFF);
    return {
        {"marks and letters alternating on one line", Repeated(std::string(1, '\0') + "A", 29999)},
        {"marks and words alternating on one line", Repeated(std::string("AV\x01To\x02", 6), 29999)},
        {"empty lines", Repeated("\r\n", 29999)},
        {"lines with marks and without", Repeated("\x01\r\nab\r\nx\x02y\r\n", 29999)},
        {"every byte value", everyByte},
        {"characters no font may have between letters", Repeated("\xE4\xB8\xAD\xC3\xA9", 29999)},
    };
}

// A document window's editor with `file` read into it.
std::unique_ptr<mailtoEditFile> Opened(const std::string &file, const QFont &font = QFont())
{
    auto editor = std::make_unique<mailtoEditFile>(nullptr, 0, std::string_view(), QRect(), file);
    editor->setFont(font);
    editor->resize(420, 160);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(editor->Create());
    editor->show();
    editor->setFocus();
    return editor;
}

// The separate cells of the marks' colour across `band` of `image`.
int CellsAcross(const QImage &image, const QRectF &band)
{
    int cells = 0;
    bool inCell = false;
    for (int x = 0; x < image.width(); ++x) {
        bool cell = false;
        for (int y = std::max(0, int(band.top())); y < std::min(image.height(), int(band.bottom())) && !cell; ++y)
            cell = image.pixelColor(x, y) == EditMarks::Background();
        cells += cell && !inCell;
        inCell = cell;
    }
    return cells;
}

} // namespace

TEST(EditorShapes, EachShapeOpensSelectsCopiesAndSavesItsBytes)
{
    platform::testhook::Recorder boxes;
    testsupport::TempDir dir;
    for (const Shape &shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const auto file = dir.write("form.att", shape.bytes);
        auto editor = Opened(file.string());
        EXPECT_EQ(editor->GetText(), shape.bytes);
        EXPECT_FALSE(editor->IsModified());
        EXPECT_FALSE(editor->document()->isUndoAvailable()) << "opening is no step for Undo";

        ASSERT_TRUE(RouteCommand(*editor, CM_EDITSELECTALL));
        ASSERT_TRUE(RouteCommand(*editor, CM_EDITCOPY));
        EXPECT_EQ(platform::clipboard::Text(), shape.bytes);

        // A letter typed and taken back, then saved: the file is as it was.
        QTest::keyClick(editor.get(), Qt::Key_End);
        QTest::keyClick(editor.get(), Qt::Key_Z);
        EXPECT_EQ(editor->GetText(), shape.bytes + "z");
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        ASSERT_TRUE(RouteCommand(*editor, CM_FILESAVE));
        EXPECT_EQ(testsupport::readBytes(file), shape.bytes);
        ASSERT_TRUE(RouteCommand(*editor, CM_EDITUNDO));
        EXPECT_EQ(editor->GetText(), shape.bytes + "z");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(EditorShapes, KeysMoveAndSelectOneCharacterAtATimeOnALongLineOfMarksAndLetters)
{
    testsupport::TempDir dir;
    const std::string bytes = Repeated(std::string("\0A\xFF", 3), 29999);
    auto editor = Opened(dir.write("form.att", bytes).string());
    QTest::keyClick(editor.get(), Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(editor.get(), Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor->GetSelection(), std::make_pair(std::size_t(5), std::size_t(8)));
    EXPECT_EQ(editor->GetSelectedText(), bytes.substr(5, 3));
    QTest::keyClick(editor.get(), Qt::Key_End);
    EXPECT_EQ(editor->GetSelection(), std::make_pair(bytes.size(), bytes.size()));
    QTest::keyClick(editor.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor->GetSelectedText(), bytes.substr(bytes.size() - 1));
    QTest::keyClick(editor.get(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(editor->GetSelectedText(), bytes);
}

// Every mark on the first screen is drawn as a cell of its own, on long
// lines and short, on the first of many lines and after scrolling far; in
// the default font, in another, and in one whose outlines are of a kind
// that cannot take the marks' glyphs (CFF), where installed.
TEST(EditorShapes, EveryMarkOnScreenShowsAsACell)
{
    testsupport::TempDir dir;
    for (const auto &[shape, font] : [] {
             std::vector<std::pair<Shape, QFont>> cases;
             for (const Shape &shape : Shapes())
                 for (const QFont &font :
                      {QFont(), QFont(QStringLiteral("DejaVu Sans Mono")), QFont(QStringLiteral("Nimbus Sans"))})
                     cases.emplace_back(shape, font);
             return cases;
         }()) {
        SCOPED_TRACE(std::string(shape.name) + " in " + font.family().toStdString());
        auto editor = Opened(dir.write("form.att", shape.bytes).string(), font);
        editor->setCursorWidth(0);
        for (const int scrolledTo : {0, editor->verticalScrollBar()->maximum()}) {
            editor->verticalScrollBar()->setValue(scrolledTo);
            QCoreApplication::processEvents();
            const QImage image = editor->viewport()->grab().toImage();
            int lines = 0;
            for (QTextBlock block = editor->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
                 block = block.next()) {
                QTextCursor at(block);
                const QRect band = editor->cursorRect(at);
                if (band.bottom() >= image.height())
                    break;
                int marks = 0;
                const QString text = block.text();
                for (int i = 0; i < text.size(); ++i) {
                    at.setPosition(block.position() + i);
                    if (editor->cursorRect(at).left() + 2 >= image.width())
                        break;
                    marks += text[i].unicode() >= 0xF700 && text[i].unicode() <= 0xF7FF;
                }
                EXPECT_EQ(CellsAcross(image, band), marks) << "line " << block.blockNumber();
                ++lines;
            }
            EXPECT_GT(lines, 0);
        }
    }
}

// A line long enough to be laid out in pieces, in a font of its own, shows
// what its beginning shows as a short line: the same letters at the same
// places, each mark in its cell.
TEST(EditorShapes, ALineLaidOutInPiecesShowsWhatItsBeginningShowsAlone)
{
    testsupport::TempDir dir;
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    const std::string pieces[] = {std::string("\0A", 2), std::string("AV\x01To\x02", 6),
                                  "fi\xFF"
                                  "ffl\x80",
                                  everyByte};
    for (const std::string &piece : pieces) {
        SCOPED_TRACE(testing::PrintToString(piece.substr(0, 8)));
        const auto painted = [&](std::size_t size) {
            auto editor = Opened(dir.write("form.att", Repeated(piece, size)).string());
            editor->setCursorWidth(0);
            QCoreApplication::processEvents();
            return editor->viewport()->grab().toImage();
        };
        EXPECT_TRUE(painted(29999) == painted(std::max<std::size_t>(100, piece.size())));
    }
}

// The editor passes over empty lines while no line holds a mark: a
// document read in place of another, with marks or without, shows just as
// it does in an editor that never held anything else.
TEST(EditorShapes, ADocumentReadInPlaceOfAnotherShowsAsInAFreshEditor)
{
    testsupport::TempDir dir;
    const std::string emptyLines = Repeated("\r\n", 29999);
    const std::string sequence[] = {
        Repeated(std::string(1, '\0') + "A", 29999), // one line laid out in pieces
        emptyLines,
        Repeated("\x01\r\nab\r\nx\x02y\r\n", 29999),
        emptyLines,
        Repeated(std::string("AV\x01To\x02", 6), 29999),
        "ab\r\n\r\n",
    };
    const auto screen = [](mailtoEditFile &editor) {
        editor.setCursorWidth(0);
        QCoreApplication::processEvents();
        return editor.viewport()->grab().toImage();
    };
    auto editor = Opened(dir.write("first.att", emptyLines).string());
    for (const std::string &bytes : sequence) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 12)));
        ASSERT_TRUE(editor->LoadText(bytes));
        EXPECT_EQ(editor->GetText(), bytes);
        EXPECT_TRUE(screen(*editor) == screen(*Opened(dir.write("fresh.att", bytes).string())));
    }
}

TEST(EditorShapes, MarksPastedAmongEmptyLinesShowAsCells)
{
    testsupport::TempDir dir;
    auto editor = Opened(dir.write("form.att", Repeated("\r\n", 29999)).string());
    editor->setCursorWidth(0);
    QTest::keyClick(editor.get(), Qt::Key_Down);
    QTest::keyClick(editor.get(), Qt::Key_Down);
    platform::clipboard::SetText("\x01x\x02");
    ASSERT_TRUE(RouteCommand(*editor, CM_EDITPASTE));
    QCoreApplication::processEvents();
    const QImage image = editor->viewport()->grab().toImage();
    const QTextBlock line = editor->document()->findBlockByNumber(2);
    EXPECT_EQ(editor->GetLine(2), "\x01x\x02");
    EXPECT_EQ(CellsAcross(image, editor->cursorRect(QTextCursor(line))), 2);
    EXPECT_EQ(CellsAcross(image, editor->cursorRect(QTextCursor(line.next()))), 0);
}
