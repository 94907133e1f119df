#include "tests/shell/AppFixture.h"

#include "framework/TPrinter.h"
#include "platform/ProfileString.h"

namespace {

// The printer object after a settings-changed notice.
class PrinterChangeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        std::filesystem::create_directories(dir / "config");
        Start();
    }
    void Notify(std::optional<std::string> section)
    {
        TSettingChangeArgs change{std::move(section)};
        app->CheckPrinterChange(change);
    }
    void SetDeviceLine(const char *value) { platform::WriteProfileString("windows", "device", value); }
};

TEST_F(PrinterChangeTest, NothingIsMadeBeforeAPrinterIsNeeded)
{
    SetDeviceLine("Office,cups,ipp://office");
    Notify("windows");
    EXPECT_EQ(app->AppPrinter, nullptr);
}

TEST_F(PrinterChangeTest, TheSamePrinterStaysAndAnyOtherNameReplacesIt)
{
    // The printer the system has now; its names make the matching line.
    const TPrinter current;
    const TPrinter::TData &names = current.GetSetup();
    ASSERT_EQ(names.Error, 0u);
    const std::string same = names.device + "," + names.driver + "," + names.output;
    const std::string otherPort = names.device + "," + names.driver + "," + names.output + "2";
    const std::string twoParts = names.device + "," + names.driver;
    struct Case {
        std::optional<std::string> section;
        std::string deviceLine;
        bool kept;
    } cases[] = {
        {"windows", same, true},
        {"windows", otherPort, false}, // another port alone is enough
        {"windows", twoParts, false},  // fewer than three parts never match
        {"windows", "", false},
        {"Windows", "Other,cups,ipp://other", true}, // the section's name counts to the letter
        {"devices", "Other,cups,ipp://other", true},
        {std::nullopt, "Other,cups,ipp://other", true},
    };
    for (const Case &c : cases) {
        delete app->AppPrinter;
        app->AppPrinter = new TPrinter;
        app->AppPrinter->GetSetup().Copies = 3; // a choice made in the set-up dialog
        SetDeviceLine(c.deviceLine.c_str());
        Notify(c.section);
        ASSERT_NE(app->AppPrinter, nullptr);
        // A new printer object would have its own settings, not that choice.
        EXPECT_EQ(app->AppPrinter->GetSetup().Copies == 3, c.kept) << c.deviceLine;
    }
}

TEST_F(PrinterChangeTest, AChangeDuringAPrintJobWaitsForItsEnd)
{
    app->AppPrinter = new TPrinter;
    app->AppPrinter->GetSetup().Copies = 3;
    SetDeviceLine("Other,cups,ipp://other");
    app->PrintingDepth = 1;
    Notify("windows");
    EXPECT_EQ(app->AppPrinter->GetSetup().Copies, 3) << "the job's printer stays while it prints";
    app->IdleAction();
    EXPECT_EQ(app->AppPrinter->GetSetup().Copies, 3);
    app->PrintingDepth = 0;
    app->IdleAction();
    EXPECT_EQ(app->AppPrinter->GetSetup().Copies, 1) << "replaced once the job is done";
}

} // namespace
