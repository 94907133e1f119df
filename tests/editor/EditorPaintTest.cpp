// What the editor paints after an edit is what it paints for a document
// opened afresh with the same bytes: the layouts and mark cells it keeps
// between paints follow every change.

#include "editor/mailtoEditFile.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Makes an editor whose image depends only on its bytes and font. The size is fixed, and the font
// is set before the text, so a fresh editor never measures anything in another font.
std::unique_ptr<mailtoEditFile> Shown(const std::string &bytes, const QFont &font = QFont())
{
    auto editor = std::make_unique<mailtoEditFile>();
    editor->setFont(font);
    editor->resize(420, 160);
    // The same text area whatever the length of the text.
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->SetText(bytes);
    editor->show();
    return editor;
}

// The text area as painted, with the cursor at the start and nothing
// scrolled, so that only the text and its marks show.
QImage Painted(mailtoEditFile &editor)
{
    // An empty selection at the start also removes any highlight the edit left. The cursor is made
    // invisible next, so neither its place nor its blinking can make two images differ.
    editor.SetSelection(0, 0);
    editor.setCursorWidth(0);
    editor.horizontalScrollBar()->setValue(0);
    editor.verticalScrollBar()->setValue(0);
    // Lets waiting layout and scroll events take effect before the image is taken.
    QCoreApplication::processEvents();
    return editor.viewport()->grab().toImage();
}

// The position counts bytes, and equal ends mean a bare cursor, so the keys are inserted there and
// replace nothing.
void Type(mailtoEditFile &editor, std::size_t at, const QString &keys)
{
    editor.SetSelection(at, at);
    QTest::keyClicks(&editor, keys);
}

} // namespace

TEST(EditorPaint, AfterAnEditItPaintsWhatAFreshDocumentPaints)
{
    const std::string nuls(60, '\0');
    // A line where marks and letters change places often enough for the
    // editor to lay it out in pieces.
    std::string alternating = "AVTo";
    // The length is given because a NUL would otherwise end the literal at once. With "AVTo" in
    // front, the 300 pairs make 604 bytes.
    for (int i = 0; i < 300; ++i)
        alternating += std::string("\0A", 2);
    // Each case is a text and an edit made on it after a first paint. In the pasting case the
    // literal is split after \x02, since the hex escape would otherwise swallow the letters c and
    // d.
    struct Case {
        const char *name;
        std::string bytes;
        std::function<void(mailtoEditFile &)> edit;
    } cases[] = {
        {"typing into a line of marks", nuls, [](mailtoEditFile &e) { Type(e, 3, "AB"); }},
        {"typing between marks", "\x01\x02\x03\x04", [](mailtoEditFile &e) { Type(e, 2, "x y"); }},
        {"Backspace joins CR and LF into a line break", "\x05\x06\rZ\n\x07\x08",
         [](mailtoEditFile &e) {
             // Z is byte 3, between the CR at 2 and the LF at 4. Backspace at 4 removes it, and
             // two bytes that were separate marks become one line break.
             e.SetSelection(4, 4);
             QTest::keyClick(&e, Qt::Key_Backspace);
         }},
        {"Delete joins two halves of UTF-8", "\xC3-\xA9\x01",
         [](mailtoEditFile &e) {
             // Removing the hyphen at byte 1 brings C3 and A9 together, which is the UTF-8 form of
             // one letter, so two marks must turn into a character.
             e.SetSelection(1, 1);
             QTest::keyClick(&e, Qt::Key_Delete);
         }},
        {"Enter splits a line of marks", nuls,
         [](mailtoEditFile &e) {
             // The 60 marks are split into lines of 20 and 40.
             e.SetSelection(20, 20);
             QTest::keyClick(&e, Qt::Key_Return);
         }},
        {"typing into a line laid out in pieces", alternating, [](mailtoEditFile &e) { Type(e, 7, "xyz"); }},
        {"Enter splits a line laid out in pieces", alternating,
         [](mailtoEditFile &e) {
             // Bytes 4 onwards are NUL and A in turn, so position 9 lies between a NUL and its A,
             // and both halves of the line begin or end at a change.
             e.SetSelection(9, 9);
             QTest::keyClick(&e, Qt::Key_Return);
         }},
        {"a deletion leaves too few changes for pieces", alternating,
         [&](mailtoEditFile &e) {
             // Only the first 8 bytes stay, "AVTo" and two pairs.
             e.SetSelection(8, alternating.size());
             QTest::keyClick(&e, Qt::Key_Delete);
         }},
        {"Undo of deleting a line laid out in pieces", "x\r\n" + alternating + "\r\ny",
         [&](mailtoEditFile &e) {
             // The long line starts at byte 3, after x, CR and LF, and ends at 607. Deleting from
             // 1 to there takes one line break with it and leaves x and y on two lines.
             e.SetSelection(1, alternating.size() + 3);
             QTest::keyClick(&e, Qt::Key_Delete);
             // Painting between the deletion and the Undo makes the editor keep layouts for the
             // shortened text, which the Undo must then replace.
             e.viewport()->grab();
             ASSERT_TRUE(RouteCommand(e, CM_EDITUNDO));
         }},
        {"pasting many lines of marks inside a line",
         "ab\x02"
         "cd\r\nef",
         [](mailtoEditFile &e) {
             std::string lines;
             // The lines differ in their start and length: the first three are y, a mark with one
             // x, and y with two.
             for (int i = 0; i < 3000; ++i)
                 lines += (i % 2 ? "\x01" : "y") + std::string(i % 3, 'x') + "\r\n";
             platform::clipboard::SetText(lines);
             e.SetSelection(2, 2);
             ASSERT_TRUE(RouteCommand(e, CM_EDITPASTE));
         }},
        {"Undo of typing", nuls,
         [](mailtoEditFile &e) {
             Type(e, 5, "QQ");
             e.viewport()->grab();
             ASSERT_TRUE(RouteCommand(e, CM_EDITUNDO));
         }},
        {"Translate All", "a=%00%01%FF&b=x%0Dy%0Az",
         [](mailtoEditFile &e) { ASSERT_TRUE(RouteCommand(e, CM_EDITTRANSLATEALL)); }},
        {"Translate All of a translation", "a=%2500%2501",
         [](mailtoEditFile &e) {
             // %25 stands for a percent sign, so the first translation leaves %00%01 as plain text
             // for the second one to work on.
             ASSERT_TRUE(RouteCommand(e, CM_EDITTRANSLATEALL));
             e.viewport()->grab();
             ASSERT_TRUE(RouteCommand(e, CM_EDITTRANSLATEALL));
         }},
    };
    platform::testhook::Recorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto edited = Shown(c.bytes);
        Painted(*edited); // what a paint keeps is in place before the edit
        c.edit(*edited);
        // The fresh editor gets whatever text the edit really left, so the test compares the
        // painting alone and does not judge the edit itself.
        const std::string bytes = edited->GetText();
        auto fresh = Shown(bytes);
        EXPECT_TRUE(Painted(*edited) == Painted(*fresh));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST(EditorPaint, ANewFontMeasuresTheMarksAnew)
{
    std::string alternating = "AVTo";
    for (int i = 0; i < 300; ++i)
        alternating += std::string("\0A", 2);
    QFont large;
    large.setPointSize(QFont().pointSize() * 2);
    QFont other(QStringLiteral("DejaVu Sans Mono"));
    // One text has marks in an ordinary line, the other changes between marks and letters often
    // enough to be laid out in pieces; both ways must drop their old measures.
    for (const std::string &bytes : {std::string("ab\x01\x02\x7F") + std::string(30, '\0'), alternating}) {
        for (const QFont &font : {large, other}) {
            SCOPED_TRACE(font.toString().toStdString());
            auto edited = Shown(bytes);
            // Painted in the old font first, so that there are measures to go stale when the font
            // changes.
            Painted(*edited);
            edited->setFont(font);
            auto fresh = Shown(bytes, font);
            EXPECT_EQ(Painted(*edited), Painted(*fresh));
        }
    }
}

// The byte's value can be read at 1x: its digits stand at least 7 pixels
// high and the cell is as wide as two of them.
TEST(EditorPaint, AMarkShowsItsValueInLegibleDigits)
{
    auto editor = Shown("\xAB");
    const QImage image = Painted(*editor).convertToFormat(QImage::Format_RGB32);
    // The bounds start inside out, so the first dark pixel sets all four, and a bottom still at -1
    // means that none was found.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no digits drawn";
    // Both bounds are pixels that belong to the digits, hence the 1 added to each difference.
    EXPECT_GE(bottom - top + 1, 7);
    EXPECT_GE(right - left + 1, 9);
    // The digits exist only in the painting; the text still holds the single byte.
    EXPECT_EQ(editor->GetText(), "\xAB");
}

// Marks selected by keys show in the selection's colour, one cell a byte,
// and the selection is their bytes.
TEST(EditorPaint, SelectedMarksShowAsSelected)
{
    auto editor = Shown("\x01\x02\x03");
    editor->setFocus();
    const QColor highlight = editor->palette().color(QPalette::Highlight);
    // Counts the pixels of exactly the highlight colour in one row, from left up to but not
    // including right.
    const auto highlighted = [&](const QImage &image, int y, int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += image.pixelColor(x, y) == highlight;
        return count;
    };
    QTest::keyClick(editor.get(), Qt::Key_Home);
    QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor->GetSelectedText(), "\x01\x02");
    const QTextLine line = editor->document()->firstBlock().layout()->lineAt(0);
    // Each mark is one cursor position wide, so these are the edges of the second cell, which is
    // selected, and of the third, which is not.
    const int second = int(line.cursorToX(1)), third = int(line.cursorToX(2)), end = int(line.cursorToX(3));
    editor->setCursorWidth(0);
    // Grabbed directly, because Painted would first set an empty selection and remove what is
    // tested here.
    const QImage image = editor->viewport()->grab().toImage();
    const int middle = int(line.y() + line.height() / 2);
    // The few pixels left out at each side keep the neighbouring cell's colour out of the count.
    EXPECT_GT(highlighted(image, middle, second + 2, third - 1), 0);
    EXPECT_EQ(highlighted(image, middle, third + 2, end - 1), 0);
}
