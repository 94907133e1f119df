/*
 * Tests message boxes and beeps in two ways. A recorder, for as long as it lives, notes each call
 * and supplies the answers without a window. With its mode set to Shown, real boxes open, and a
 * driver created before the blocking call reads the box and presses a key, which ends the call
 * with an answer.
 */
#include "platform/MessageBox.h"

#include "tests/support/ModalBox.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(MessageBoxRecorder, KeepsBoxesAndBeepsInTheirOrder)
{
    testhook::Recorder recorder;
    MessageBeep(Beep::Information);
    MessageBox(nullptr, "text\r\n\r\nmore", "caption", Icon::Information);
    // ASSERT ends the test here if an entry is missing, before the indexing below would run past
    // the end.
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[0].kind, testhook::Shown::Kind::Beep);
    EXPECT_EQ(recorder.shown[0].beep, Beep::Information);
    EXPECT_EQ(recorder.shown[1].text, "text\r\n\r\nmore");
    EXPECT_EQ(recorder.shown[1].caption, "caption");
    EXPECT_EQ(recorder.shown[1].owner, nullptr);
}

// Two answers are queued and used up by the first two boxes. After that the buttons decide: Cancel
// for YesNoCancel, Ok for a lone Ok.
TEST(MessageBoxRecorder, AnswersInTurnThenByDefault)
{
    testhook::Recorder recorder;
    recorder.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(MessageBox(nullptr, "a", "c", Icon::Question, Buttons::YesNoCancel), Answer::Yes);
    EXPECT_EQ(MessageBox(nullptr, "b", "c", Icon::Question, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(MessageBox(nullptr, "c", "c", Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(MessageBox(nullptr, "d", "c", Icon::Stop, Buttons::Ok), Answer::Ok);
}

// The inner recorder takes the first beep for itself and does not pass it on, so the outer one
// counts only the beep made after the inner scope has closed.
TEST(MessageBoxRecorder, NestedRecorderRestoresTheOuterOne)
{
    testhook::Recorder outer;
    {
        testhook::Recorder inner;
        MessageBeep(Beep::Stop);
        EXPECT_EQ(inner.beeps().size(), 1u);
    }
    MessageBeep(Beep::Stop);
    EXPECT_EQ(outer.beeps().size(), 1u);
}

namespace {

// The text as a box shows it, each caption wide enough for the title bar.
struct ShownBox {
    QString text;
    // Starting from AutoText makes a box without a message label fail the PlainText check.
    Qt::TextFormat format = Qt::AutoText;
    int width = 0;
};

ShownBox ShowAndPress(std::string_view text, std::string_view caption, Buttons buttons, Qt::Key key, Answer &answer)
{
    ShownBox shown;
    // MessageBox blocks until its box closes, so the driver has to exist first. It is declared
    // after `shown`, which its callback writes to, and so is destroyed before it.
    testsupport::ModalBoxDriver driver([&](QMessageBox &box) {
        QLabel *label = testsupport::ModalBoxDriver::MessageLabel(box);
        if (label) {
            shown.text = label->text();
            shown.format = label->textFormat();
        }
        shown.width = box.width();
        // The key comes last because it closes the box; text, format and width must be read by
        // then.
        QTest::keyClick(&box, key);
    });
    answer = MessageBox(nullptr, text, caption, Icon::Information, buttons);
    EXPECT_EQ(driver.seen, 1);
    return shown;
}

} // namespace

TEST(MessageBox, ShowsItsTextAsPlainTextExactlyAsGiven)
{
    testhook::Recorder recorder;
    recorder.mode = testhook::Recorder::Boxes::Shown;
    const std::vector<std::pair<std::string, QString>> cases = {
        {"Cannot find \"<p>zz\".", "Cannot find \"<p>zz\"."},
        {"<b>x</b> &amp;", "<b>x</b> &amp;"},
        {"<b>bold.dat\r\n\r\nThis file has changed.", "<b>bold.dat\n\nThis file has changed."},
        {"Acme <b>Pro</b> &amp; Co has not been properly installed.\n You may",
         "Acme <b>Pro</b> &amp; Co has not been properly installed.\n You may"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        // The answer starts as one the key cannot give, so Ok has to come from the box.
        Answer answer = Answer::Cancel;
        const ShownBox shown = ShowAndPress(text, "Varnolt", Buttons::Ok, Qt::Key_Return, answer);
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(answer, Answer::Ok);
    }
    ASSERT_EQ(recorder.boxes().size(), cases.size()) << "shown boxes are recorded too";
    EXPECT_EQ(recorder.boxes()[1].text, "<b>x</b> &amp;");
}

TEST(MessageBox, IsWideEnoughForItsCaption)
{
    testhook::Recorder recorder;
    recorder.mode = testhook::Recorder::Boxes::Shown;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // A title bar holds the caption beside the window's icon and three buttons.
    const int furniture = 4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (const std::string caption :
         {"Varnolt", "Varnolt - Memory Allocation Error...", "Varnolt Resource Allocation Error"}) {
        SCOPED_TRACE(caption);
        Answer answer = Answer::Ok;
        const ShownBox shown = ShowAndPress("x", caption, Buttons::YesNoCancel, Qt::Key_Escape, answer);
        EXPECT_GE(shown.width, QFontMetrics(titleFont).horizontalAdvance(QString::fromStdString(caption)) + furniture);
        EXPECT_EQ(answer, Answer::Cancel) << "Escape";
    }
}
