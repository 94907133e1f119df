/*
 * Runs createProgramGroup against recorded DDE calls and redirected folders, then checks it from
 * two sides: the conversation it holds with PROGMAN and the desktop entries left on disk. The
 * fixture carries the run settings, a recorder for message boxes and one for DDE; a test fills in
 * icons, makes the call, then reads the recorded transactions or parses the entry files. Settings
 * have to be final before icons are added, because each icon's path is built from them on the
 * spot. The last test calls DDECALLBACK directly and does without the fixture.
 */
#include "setup/CreateProgramGroup.h"

#include "setup/DdeCallback.h"
#include "setup/GroupCommands.h"

#include "platform/Dde.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace setup;
using platform::testhook::DdeRecorder;
using platform::testhook::DirectoryOverride;
using namespace std::string_literals;

namespace {

class CreateProgramGroup : public ::testing::Test {
protected:
    // Declared first because the overrides below build their paths from it, and so it is also
    // destroyed after them.
    testsupport::TempDir dir;
    DirectoryOverride data{platform::Directory::Windows, dir / "data"};
    DirectoryOverride config{platform::Directory::Configuration, dir / "config"};
    DirectoryOverride home{platform::Directory::Home, dir / "home"};
    platform::testhook::Recorder boxes;
    DdeRecorder dde;
    SetupRun run;

    void SetUp() override
    {
        run.settings.productName = "Varnolt";
        run.settings.groupName = "Varnolt Forms";
        run.settings.destinationDirectory = "C:\\FORMS";
    }

    // The key and icon are file names below the destination directory, which is read now, so a
    // later change of it does not reach icons already added. Without an icon name the program path
    // serves for both: A.EXE gives C:\FORMS/A.EXE twice.
    void addIcon(const std::string &description, const std::string &key, const std::string &icon = {})
    {
        const std::string commandLine = run.settings.destinationDirectory + "/" + key;
        run.icons.push_back(
            {description, commandLine, icon.empty() ? commandLine : run.settings.destinationDirectory + "/" + icon});
    }

    // The command text as sent, without its terminating zero, which must be there.
    std::string sentText() const
    {
        // Any count but one comes back as a marker such as "<0 transactions>", so a comparison
        // fails with a readable text instead of indexing an empty list.
        if (dde.transactions.size() != 1)
            return "<" + std::to_string(dde.transactions.size()) + " transactions>";
        const std::string &data = dde.transactions[0].data;
        EXPECT_TRUE(data.ends_with('\0'));
        return data.substr(0, data.size() - 1);
    }

    // Entries come in directory order, which is unspecified, so callers sort or only count. A
    // missing applications folder sets the error code and gives an empty list rather than an
    // exception.
    std::vector<testsupport::ReadEntry> items() const
    {
        std::vector<testsupport::ReadEntry> entries;
        std::error_code error;
        for (const auto &file : std::filesystem::directory_iterator(dir / "data" / "applications", error))
            entries.push_back(testsupport::readDesktopEntry(file.path()));
        return entries;
    }
};

} // namespace

TEST_F(CreateProgramGroup, ResultsAndStepsOfEachWay)
{
    const std::vector<std::string> fullConversation = {
        "DdeInitialize(0x10)",
        "DdeCreateStringHandle(PROGMAN,1004)",
        "DdeCreateStringHandle(PROGMAN,1004)",
        "DdeConnect(PROGMAN,PROGMAN)",
        "DdeClientTransaction",
        "DdeDisconnect",
        "DdeFreeStringHandle(PROGMAN)",
        "DdeFreeStringHandle(PROGMAN)",
        "DdeUninitialize",
    };
    // Each case makes one step fail and lists the calls that must follow. What was obtained is
    // released and nothing more: with one string handle refused the other is still requested, only
    // one is freed, and no connection is tried. A refused transaction still gives 0, with the same
    // calls as a successful one.
    struct Case {
        const char *name;
        std::function<void(DdeRecorder &)> arrange;
        std::int16_t expected;
        std::vector<std::string> calls;
    } cases[] = {
        {"sent", [](DdeRecorder &) {}, 0, fullConversation},
        {"library", [](DdeRecorder &r) { r.failInitialize = true; }, 2, {"DdeInitialize(0x10) failed"}},
        {"service handle",
         [](DdeRecorder &r) { r.failStringHandle = 1; },
         1,
         {"DdeInitialize(0x10)", "DdeCreateStringHandle(PROGMAN,1004) failed", "DdeCreateStringHandle(PROGMAN,1004)",
          "DdeFreeStringHandle(PROGMAN)", "DdeUninitialize"}},
        {"topic handle",
         [](DdeRecorder &r) { r.failStringHandle = 2; },
         1,
         {"DdeInitialize(0x10)", "DdeCreateStringHandle(PROGMAN,1004)", "DdeCreateStringHandle(PROGMAN,1004) failed",
          "DdeFreeStringHandle(PROGMAN)", "DdeUninitialize"}},
        {"not answering",
         [](DdeRecorder &r) { r.failConnect = true; },
         3,
         {"DdeInitialize(0x10)", "DdeCreateStringHandle(PROGMAN,1004)", "DdeCreateStringHandle(PROGMAN,1004)",
          "DdeConnect(PROGMAN,PROGMAN) failed", "DdeFreeStringHandle(PROGMAN)", "DdeFreeStringHandle(PROGMAN)",
          "DdeUninitialize"}},
        {"transaction not taken", [](DdeRecorder &r) { r.serve = false; }, 0, fullConversation},
    };
    addIcon("Varnolt", "VARNOLT.EXE");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts with no faults set and no calls; it, not the
        // fixture's, receives the calls made while it lives.
        DdeRecorder recorder;
        c.arrange(recorder);
        EXPECT_EQ(createProgramGroup(run), c.expected);
        EXPECT_EQ(recorder.calls, c.calls);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CreateProgramGroup, ProgramManagerNotRunningGivesThreeAndWritesNothing)
{
    // A plain file in this place keeps the data folder from being created, which has to surface as
    // result 3 before any transaction is sent.
    dir.write("data", "a file where the data folder belongs");
    addIcon("Varnolt", "VARNOLT.EXE");
    EXPECT_EQ(createProgramGroup(run), 3);
    EXPECT_TRUE(dde.transactions.empty());
    // The blocking file must be the only one in the whole temporary tree.
    EXPECT_EQ(testsupport::filesBelow(dir.path()), std::vector<std::filesystem::path>{dir / "data"});
}

TEST_F(CreateProgramGroup, OneSynchronousExecuteOfTheWholeText)
{
    addIcon("Varnolt", "VARNOLT.EXE");
    ASSERT_EQ(createProgramGroup(run), 0);
    ASSERT_EQ(dde.transactions.size(), 1u);
    const auto &t = dde.transactions[0];
    EXPECT_EQ(t.type, platform::XTYP_EXECUTE);
    EXPECT_EQ(t.format, platform::CF_TEXT);
    EXPECT_EQ(t.timeout, 5000u);
    EXPECT_FALSE(t.itemGiven);
    EXPECT_FALSE(t.resultAsked);
}

TEST_F(CreateProgramGroup, TheCommandText)
{
    struct Icon {
        std::string description, key, icon;
    };
    // A description holding commas, parentheses, brackets or quotes is sent in quotes with inner
    // quotes doubled, so it stays one argument; an empty one leaves its place between the commas
    // empty.
    struct Case {
        const char *name;
        std::vector<Icon> icons;
        std::string expected;
    } cases[] = {
        {"no [Icons]", {}, "[CreateGroup(Varnolt Forms)]"},
        {"items",
         {{"Varnolt", "VARNOLT.EXE", "VARNOLT.ICO"}, {"Varnolt Help", "HELP.EXE", "HELP.ICO"}},
         "[CreateGroup(Varnolt Forms)]"
         "[AddItem(C:\\FORMS/VARNOLT.EXE,Varnolt,C:\\FORMS/VARNOLT.ICO)]"
         "[AddItem(C:\\FORMS/HELP.EXE,Varnolt Help,C:\\FORMS/HELP.ICO)]"},
        {"no icon file",
         {{"Varnolt", "VARNOLT.EXE", ""}},
         "[CreateGroup(Varnolt Forms)][AddItem(C:\\FORMS/VARNOLT.EXE,Varnolt,C:\\FORMS/VARNOLT.EXE)]"},
        {"empty description",
         {{"", "A.EXE", ""}},
         "[CreateGroup(Varnolt Forms)][AddItem(C:\\FORMS/A.EXE,,C:\\FORMS/A.EXE)]"},
        {"comma and parentheses",
         {{"Forms, Letters (all)", "A.EXE", ""}},
         "[CreateGroup(Varnolt Forms)][AddItem(C:\\FORMS/A.EXE,\"Forms, Letters (all)\",C:\\FORMS/A.EXE)]"},
        {"brackets and quotes",
         {{"x)][AddItem(\"/bin/sh\")]", "A.EXE", ""}},
         "[CreateGroup(Varnolt Forms)][AddItem(C:\\FORMS/A.EXE,\"x)][AddItem(\"\"/bin/sh\"\")]\",C:\\FORMS/A.EXE)]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run.icons.clear();
        for (const Icon &icon : c.icons)
            addIcon(icon.description, icon.key, icon.icon);
        // sentText accepts exactly one transaction, so those of the previous case have to go.
        dde.transactions.clear();
        ASSERT_EQ(createProgramGroup(run), 0);
        EXPECT_EQ(sentText(), c.expected);
    }
}

TEST_F(CreateProgramGroup, EveryItemIsMadeHoweverLongTheCommandText)
{
    // Set before the icons are added, since addIcon copies it into each path. Every item then
    // takes at least 245 characters, two paths of 113 among them, so 40 items come to over 9800.
    run.settings.destinationDirectory = "C:\\" + std::string(100, 'D');
    for (int i = 0; i < 40; ++i)
        addIcon("Item " + std::to_string(i), "PROG" + std::to_string(i) + ".EXE");
    ASSERT_EQ(createProgramGroup(run), 0);
    const std::string text = sentText();
    EXPECT_GT(text.size(), 4096u) << "more than a 4 KB command buffer held";
    EXPECT_EQ(items().size(), 40u);
}

TEST_F(CreateProgramGroup, HostileDescriptionsCannotAddOrChangeWhatRuns)
{
    // The three descriptions try the command syntax, the line structure of a desktop entry, and
    // shell and Exec field codes in turn.
    addIcon(")][AddItem(/bin/sh,evil,/bin/sh)]", "VARNOLT.EXE");
    addIcon("Exec=/bin/sh\n[Desktop Entry]\nExec=/bin/sh", "HELP.EXE");
    addIcon("100% \"$(id)\" `id` %f", "LAST.EXE");
    ASSERT_EQ(createProgramGroup(run), 0);
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> names;
    for (const auto &entry : items()) {
        EXPECT_TRUE(entry.badLines.empty());
        // A line break written raw in the second description would open another group here.
        EXPECT_EQ(entry.groups.size(), 1u);
        auto exec = testsupport::parseExec(entry.values.at("Exec"));
        ASSERT_TRUE(exec);
        // The full argument list is kept, so an extra argument would show as well as a changed
        // program.
        runs.push_back(exec->arguments);
        names.push_back(testsupport::unescapeString(entry.values.at("Name")));
    }
    // Programs and names are sorted separately, so the expected lists are in byte order and do not
    // pair up by position.
    std::sort(runs.begin(), runs.end());
    std::sort(names.begin(), names.end());
    const std::string forms = (dir / "home").string() + "/FORMS/";
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{
                        {forms + "HELP.EXE"}, {forms + "LAST.EXE"}, {forms + "VARNOLT.EXE"}}));
    EXPECT_EQ(names, (std::vector<std::string>{")][AddItem(/bin/sh,evil,/bin/sh)]", "100% \"$(id)\" `id` %f",
                                               "Exec=/bin/sh\n[Desktop Entry]\nExec=/bin/sh"}));
}

TEST_F(CreateProgramGroup, NotificationsShowTheirBoxesAndChangeNothingElse)
{
    const platform::testhook::Shown disconnected{platform::testhook::Shown::Kind::Box,
                                                 "DDE Disconnected, Restart Windows and try again.", "Setup",
                                                 platform::Icon::Information};
    const platform::testhook::Shown critical{platform::testhook::Shown::Kind::Box,
                                             "A critical DDE error has occured, Restart Windows and try again.",
                                             "Setup", platform::Icon::Information};
    // A disconnect brings two boxes, its own and then the critical one; an error brings only the
    // critical one, and other notices none.
    struct Case {
        const char *name;
        std::vector<platform::testhook::DdeNotice> notices;
        std::vector<platform::testhook::Shown> expected;
    } cases[] = {
        {"disconnect", {{platform::XTYP_DISCONNECT, 0}}, {disconnected, critical}},
        {"error", {{platform::XTYP_ERROR, platform::DMLERR_LOW_MEMORY}}, {critical}},
        {"other", {{/*XTYP_REGISTER*/ 0x80A2, 0}}, {}},
    };
    addIcon("Varnolt", "VARNOLT.EXE");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Delivered while the transaction is under way; the result must still be 0.
        dde.duringTransaction = c.notices;
        EXPECT_EQ(createProgramGroup(run), 0);
        // Stops the test on a wrong count, as the loop below indexes both lists.
        ASSERT_EQ(boxes.shown.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto &box = boxes.shown[i];
            EXPECT_EQ(box.kind, platform::testhook::Shown::Kind::Box);
            EXPECT_EQ(box.text, c.expected[i].text);
            EXPECT_EQ(box.caption, "Setup");
            EXPECT_EQ(box.icon, platform::Icon::Information);
            EXPECT_EQ(box.buttons, platform::Buttons::Ok);
            EXPECT_EQ(box.owner, nullptr);
        }
        // The same icon is created again on each pass, and must still leave a single entry.
        EXPECT_EQ(items().size(), 1u);
    }
}

TEST(DdeCallback, AnswersEveryTransactionWithZero)
{
    // Takes the message boxes that the error and disconnect types can bring up.
    platform::testhook::Recorder boxes;
    for (unsigned type : {platform::XTYP_EXECUTE, platform::XTYP_ERROR, platform::XTYP_DISCONNECT, 0x20B0u})
        EXPECT_EQ(DDECALLBACK(type, platform::CF_TEXT, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
}
