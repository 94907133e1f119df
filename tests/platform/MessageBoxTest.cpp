#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBoxRecorder, KeepsBoxesAndBeepsInTheirOrder)
{
    testhook::Recorder recorder;
    MessageBeep(Beep::Information);
    MessageBox(nullptr, "text\r\n\r\nmore", "caption", Icon::Information);
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[0].kind, testhook::Shown::Kind::Beep);
    EXPECT_EQ(recorder.shown[0].beep, Beep::Information);
    EXPECT_EQ(recorder.shown[1].text, "text\r\n\r\nmore");
    EXPECT_EQ(recorder.shown[1].caption, "caption");
    EXPECT_EQ(recorder.shown[1].owner, nullptr);
}

TEST(MessageBoxRecorder, AnswersInTurnThenByDefault)
{
    testhook::Recorder recorder;
    recorder.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(MessageBox(nullptr, "a", "c", Icon::Question, Buttons::YesNoCancel), Answer::Yes);
    EXPECT_EQ(MessageBox(nullptr, "b", "c", Icon::Question, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(MessageBox(nullptr, "c", "c", Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(MessageBox(nullptr, "d", "c", Icon::Stop, Buttons::Ok), Answer::Ok);
}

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
