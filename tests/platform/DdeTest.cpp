/*
 * Drives the DDE client calls through a conversation: initialise, connect, execute, disconnect,
 * uninitialise. The fixture points the Windows, configuration and home directories into a
 * temporary folder, so that what a command writes lands there. Notices reach a callback that
 * collects their types in a variable shared by the tests. One test sets up a recorder that makes
 * chosen steps fail and holds transactions back from the service.
 */
#include "platform/Dde.h"

#include "platform/Directories.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;
using testhook::DirectoryOverride;

namespace {

// The callback is a plain function with no way to the fixture, hence a variable of the file. It
// outlives each test, so SetUp empties it.
std::vector<unsigned> notified;

HDDEDATA callback(unsigned type, unsigned, HCONV, HSZ, HSZ, HDDEDATA, std::uint32_t, std::uint32_t)
{
    notified.push_back(type);
    return nullptr;
}

class Dde : public ::testing::Test {
protected:
    // Declared before the overrides, which are built from its path; members go in reverse order,
    // so the overrides end before the folder does.
    testsupport::TempDir dir;
    DirectoryOverride data{Directory::Windows, dir / "data"};
    DirectoryOverride config{Directory::Configuration, dir / "config"};
    DirectoryOverride home{Directory::Home, dir / "home"};
    std::uint32_t instance = 0;

    void SetUp() override
    {
        notified.clear();
        ASSERT_EQ(DdeInitialize(&instance, callback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    }
    void TearDown() override { DdeUninitialize(instance); }

    HCONV connect(std::string_view service, std::string_view topic)
    {
        return DdeConnect(instance, DdeCreateStringHandle(instance, service, CP_WINANSI),
                          DdeCreateStringHandle(instance, topic, CP_WINANSI), nullptr);
    }
    HDDEDATA execute(HCONV conversation, const char *text, std::uint32_t *result, unsigned type = XTYP_EXECUTE)
    {
        // The length takes in the closing zero: "[CreateGroup(G)]" is 16 characters and goes out
        // as 17 bytes. The wait is given in milliseconds.
        return DdeClientTransaction(reinterpret_cast<const std::uint8_t *>(text),
                                    static_cast<std::uint32_t>(std::strlen(text) + 1), conversation, nullptr, CF_TEXT,
                                    type, 5000, result);
    }
};

} // namespace

TEST_F(Dde, OnlyProgramManagerAnswers)
{
    // Service and topic must both match, and upper or lower case makes no difference.
    struct Case {
        std::string service, topic;
        bool answers;
    } cases[] = {
        {"PROGMAN", "PROGMAN", true},
        {"progman", "ProgMan", true},
        {"PROGMAN", "System", false},
        {"WinWord", "PROGMAN", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.service + " " + c.topic);
        HCONV conversation = connect(c.service, c.topic);
        EXPECT_EQ(conversation != nullptr, c.answers);
        if (conversation)
            EXPECT_TRUE(DdeDisconnect(conversation));
        else
            EXPECT_EQ(DdeGetLastError(instance), DMLERR_NO_CONV_ESTABLISHED);
    }
}

TEST_F(Dde, ProgramManagerIsNotRunningWhereItCannotWrite)
{
    // A plain file stands at the Windows directory's path, so no folder can be made there and the
    // connection must be refused.
    dir.write("data", "a file where the data folder belongs");
    EXPECT_EQ(connect("PROGMAN", "PROGMAN"), nullptr);
}

TEST_F(Dde, ExecuteTransactionsReportWhetherTheServiceTookThem)
{
    HCONV conversation = connect("PROGMAN", "PROGMAN");
    ASSERT_TRUE(conversation);
    std::uint32_t result = 1;
    EXPECT_NE(execute(conversation, "[CreateGroup(G)]", &result), nullptr);
    EXPECT_EQ(result, DDE_FACK);
    // The same result variable is used again, so a refusal must overwrite the acknowledgement left
    // by the command before.
    EXPECT_EQ(execute(conversation, "[NoSuchCommand(G)]", &result), nullptr);
    EXPECT_EQ(result, DDE_FNOTPROCESSED);
    // This text was accepted above, so only the transaction type can be the reason for the
    // failure.
    EXPECT_EQ(execute(conversation, "[CreateGroup(G)]", &result, /*XTYP_POKE*/ 0x4090), nullptr);
    EXPECT_EQ(DdeGetLastError(instance), DMLERR_NOTPROCESSED);
    EXPECT_TRUE(DdeDisconnect(conversation));
}

TEST_F(Dde, TheHookFailsStepsAndDeliversNotices)
{
    testhook::DdeRecorder recorder;
    // The number counts calls: the first handle is made and the second refused.
    recorder.failStringHandle = 2;
    EXPECT_NE(DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI), nullptr);
    EXPECT_EQ(DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI), nullptr);

    recorder.failConnect = true;
    EXPECT_EQ(connect("PROGMAN", "PROGMAN"), nullptr);
    recorder.failConnect = false;
    HCONV conversation = connect("PROGMAN", "PROGMAN");
    ASSERT_TRUE(conversation);
    // These notices arrive while the transaction runs, and the callback must see them in this
    // order.
    recorder.duringTransaction = {{XTYP_DISCONNECT, 0}, {XTYP_ERROR, DMLERR_LOW_MEMORY}};
    // The transaction is still recorded but not carried out, so the call returns null and no group
    // is written.
    recorder.serve = false;
    std::uint32_t result = 0;
    EXPECT_EQ(execute(conversation, "[CreateGroup(G)]", &result), nullptr);
    EXPECT_EQ(notified, (std::vector<unsigned>{XTYP_DISCONNECT, XTYP_ERROR}));
    ASSERT_EQ(recorder.transactions.size(), 1u);
    EXPECT_EQ(recorder.transactions[0].data, std::string("[CreateGroup(G)]", 17));
    // is_empty throws for a missing path, so the folder must already exist here, with nothing in
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data" / "desktop-directories"));
    DdeDisconnect(conversation);

    // A second variable, so that the failed call leaves the fixture's instance alone for TearDown
    // to close.
    std::uint32_t other = 0;
    recorder.failInitialize = true;
    EXPECT_NE(DdeInitialize(&other, callback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
}
