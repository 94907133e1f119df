/*
 * Runs notProperlyInstalled against a SetupRun that holds a product name and a settings path, and
 * checks what the user hears and sees and that the settings file is gone. The first test lets a
 * Recorder stand in for the beep and the box. The second has the real message box shown, so that
 * the text and format of its label can be read.
 */
#include "setup/NotProperlyInstalled.h"

#include "platform/MessageBox.h"
#include "tests/support/ModalBox.h"
#include "tests/support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace setup;
using platform::testhook::Recorder;
using platform::testhook::Shown;
namespace fs = std::filesystem;

TEST(NotProperlyInstalled, BeepsReportsAndDiscardsTheSettingsFile)
{
    // The second name is made of printf conversions; it has to come out unchanged, so the name
    // must not act as a format. That case also starts without a settings file.
    struct Case {
        std::string name, text;
        bool settingsThere;
    } cases[] = {
        {"Varnolt",
         "Varnolt has not been properly installed.\n"
         " You may need to run Setup again in its entirety for proper operation.",
         true},
        {"100%s%n",
         "100%s%n has not been properly installed.\n"
         " You may need to run Setup again in its entirety for proper operation.",
         false},
    };
    for (const Case &c : cases) {
        testsupport::TempDir dir;
        SetupRun run;
        run.settings.productName = c.name;
        run.paths.settingsPath = (dir / "SETUP.INI").string();
        if (c.settingsThere)
            dir.write("SETUP.INI", "[Application]\r\nName=Varnolt\r\n");
        Recorder recorder;

        notProperlyInstalled(run);

        // Stops the test on a wrong count, so the indexes 0 and 1 below stay inside the list.
        ASSERT_EQ(recorder.shown.size(), 2u);
        EXPECT_EQ(recorder.shown[0].kind, Shown::Kind::Beep);
        EXPECT_EQ(recorder.shown[0].beep, platform::Beep::Information);
        EXPECT_EQ(recorder.shown[1].kind, Shown::Kind::Box);
        EXPECT_EQ(recorder.shown[1].text, c.text);
        EXPECT_EQ(recorder.shown[1].caption, "Setup");
        EXPECT_EQ(recorder.shown[1].icon, platform::Icon::Information);
        EXPECT_EQ(recorder.shown[1].buttons, platform::Buttons::Ok);
        EXPECT_EQ(recorder.shown[1].owner, nullptr);
        EXPECT_FALSE(fs::exists(run.paths.settingsPath));
    }
}

TEST(NotProperlyInstalled, AProductNameWithTagsIsShownAsWritten)
{
    testsupport::TempDir dir;
    SetupRun run;
    run.settings.productName = "Acme <b>Pro</b> &amp; Co";
    run.paths.settingsPath = (dir / "SETUP.INI").string();
    Recorder recorder;
    recorder.mode = Recorder::Boxes::Shown;
    QString shown;
    // Starts as AutoText, so the PlainText check passes only if the callback read the label.
    Qt::TextFormat format = Qt::AutoText;
    testsupport::ModalBoxDriver driver([&](QMessageBox &box) {
        if (QLabel *label = testsupport::ModalBoxDriver::MessageLabel(box)) {
            shown = label->text();
            format = label->textFormat();
        }
        // The box is modal: without this key the call below would keep waiting.
        QTest::keyClick(&box, Qt::Key_Return);
    });

    notProperlyInstalled(run);

    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(shown, "Acme <b>Pro</b> &amp; Co has not been properly installed.\n"
                     " You may need to run Setup again in its entirety for proper operation.");
    EXPECT_EQ(format, Qt::PlainText);
}
