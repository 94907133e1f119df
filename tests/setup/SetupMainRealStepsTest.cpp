// The whole installer in process: the flow with the real copy and closing
// steps, answered through the dialog and message-box hooks.

#include "setup/SetupMain.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "setup/CopyAllFiles.h"
#include "setup/CreateProgramGroup.h"
#include "setup/InstallFilesDialog.h"
#include "setup/InstallToDialog.h"
#include "setup/OfferReadme.h"
#include "setup/ScriptCipher.h"
#include "setup/WelcomeDialog.h"
#include "setup/WriteAssociations.h"
#include "tests/platform/LZExpandFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>

using namespace setup;
using platform::Answer;
using platform::Buttons;
using platform::Directory;
using platform::testhook::DirectoryOverride;
using platform::testhook::Recorder;
using platform::testhook::Shown;
using testhook::DialogInput;
using testhook::DialogInputs;
namespace fs = std::filesystem;

namespace {

// README.TX_ is the name on the disk, while ReadMe gives the name the file has once expanded,
// README.TXT. FORMS.DAT is listed under [Dir-DATA], so it lands in the DATA folder below the
// destination. The paths the tests look for depend on these names.
const std::string script = "[Application]\n"
                           "Name=Varnolt\n"
                           "SpaceRequired=4000\n"
                           "Directory=C:\\VARNOLT\n"
                           "ReadMe=README.TXT\n"
                           "[Directories]\n"
                           "DATA=\n"
                           "[Dir-Main]\n"
                           "VARNOLT.EXE=Main program,1,Y\n"
                           "README.TX_=Read me first,1,Y\n"
                           "[Dir-DATA]\n"
                           "FORMS.DAT=Sample forms,1\n"
                           "[Icons]\n"
                           "VARNOLT.EXE=Varnolt\n"
                           "[Associations]\n"
                           "att=VARNOLT.EXE\n";

// At 2048 bytes to a block this is one full block and a rest of 952 bytes, so a copy stopped after
// the first block leaves a file that is clearly shorter than its source.
const std::string program(3000, 'P'); // two blocks
const std::string readme = "Read me first: the readme of Varnolt.\r\nIt has two lines.\r\n";
const std::string forms = "name=value&x=1\r\n";

// One temporary root holds the setup disk and the redirected folders. It is declared first because
// the overrides below are built from it.
class SetupMainRealSteps : public ::testing::Test {
protected:
    testsupport::TempDir root;
    DirectoryOverride programOverride{Directory::Program, root / "disk"};
    DirectoryOverride homeOverride{Directory::Home, root / "home"};
    DirectoryOverride dataOverride{Directory::Windows, root / "data"};
    DirectoryOverride systemOverride{Directory::System, root / "system"};
    DirectoryOverride configOverride{Directory::Configuration, root / "config"};
    Recorder recorder;

    SetupMainRealSteps()
    {
        // The overrides redirect paths but create no folders, so that is done here.
        for (const char *folder : {"disk", "home", "data", "system", "config"})
            fs::create_directories(root / folder);
        // The installer reads its script in the transformed form, so the plain text must go
        // through transformScript before it is put on the disk.
        root.write("disk/TARN.XET", transformScript(script));
        root.write("disk/VARNOLT.EXE", program);
        root.write("disk/FORMS.DAT", forms);
        // mscompress names it README.TXT_ and records no last character;
        // named and recorded as COMPRESS -r does it.
        fs::path compressed = lzfixtures::CompressedFile(root / "disk/README.TXT", readme);
        fs::rename(compressed, root / "disk/README.TX_");
        // The underscore takes the place of the name's last character. With T recorded inside the
        // file, README.TX_ is installed as README.TXT.
        lzfixtures::Patch(root / "disk/README.TX_", lzfixtures::recordedCharacterOffset, 'T');
        // Whatever no case expects is refused: Cancel at a disk prompt, No to a question.
        recorder.answer = [](const Shown &box) {
            // The readme question therefore gets No and the closing report gets Ok. A test that
            // needs a Yes queues it in recorder.answers.
            return box.buttons == Buttons::OkCancel ? Answer::Cancel
                   : box.buttons == Buttons::YesNo  ? Answer::No
                                                    : Answer::Ok;
        };
    }
    // The application object outlives the test, so a quit event left in its queue would reach
    // whichever event loop runs next.
    ~SetupMainRealSteps() override { QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit); }

    static SetupSteps realSteps()
    {
        SetupSteps steps;
        steps.copyAllFiles = [](SetupRun &run, CopyDialog &dialog) { return copyAllFiles(run, dialog); };
        steps.writeAssociations = writeAssociations;
        // The flow takes the result as an int: zero lets it go on to the readme, another value
        // ends it with code 4.
        steps.createProgramGroup = [](const SetupRun &run) { return int(createProgramGroup(run)); };
        steps.offerReadme = offerReadme;
        return steps;
    }

    // The inputs must stay alive while setupMain runs, because the dialogs take their presses from
    // them.
    int install(std::vector<DialogInput> inputs)
    {
        DialogInputs given(std::move(inputs));
        int code = setupMain(findSetupPaths(), realSteps());
        EXPECT_TRUE(given.unanswered.empty());
        return code;
    }

    // Beeps are left out: the one that sounds with the closing report has no place in the expected
    // lists.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> result;
        for (const Shown &box : recorder.boxes())
            result.push_back(box.caption);
        return result;
    }
    // C:\VARNOLT of the script becomes the VARNOLT folder below the home override.
    fs::path installed(const char *name) const { return root / "home/VARNOLT" / name; }
};

} // namespace

TEST_F(SetupMainRealSteps, InstallsPlainAndCompressedFilesAndTheGroup)
{
    ASSERT_EQ(install({{DLG_WELCOME, continueCommand}, {DLG_INSTALLTO, continueCommand}}), 0);

    EXPECT_EQ(testsupport::readBytes(installed("VARNOLT.EXE")), program);
    EXPECT_EQ(testsupport::readBytes(installed("README.TXT")), readme); // under its recorded name
    EXPECT_FALSE(fs::exists(installed("README.TX_")));
    EXPECT_EQ(testsupport::readBytes(installed("DATA/FORMS.DAT")), forms);
    EXPECT_NE(testsupport::readBytes(root / "config/win.ini").find("att="), std::string::npos);
    EXPECT_FALSE(fs::is_empty(root / "data/applications"));
    // The fixture answers it No, and declining the readme still leaves the exit code at 0.
    EXPECT_EQ(captions(), std::vector<std::string>{"README.TXT"}); // the readme question alone
    // SETUP.INI may not outlive the run, whether it completes or fails, while the script itself
    // has to stay on the disk.
    EXPECT_FALSE(fs::exists(root / "disk/SETUP.INI"));
    EXPECT_TRUE(fs::exists(root / "disk/TARN.XET"));
}

TEST_F(SetupMainRealSteps, CancelConfirmedDuringTheCopyEndsWithThree)
{
    // Confirms the exit question. With the fixture's usual No the copy would carry on to its end.
    recorder.answers = {Answer::Yes};
    ASSERT_EQ(
        install({{DLG_WELCOME, continueCommand}, {DLG_INSTALLTO, continueCommand}, {DLG_INSTALLFILES, exitCommand}}),
        3);

    // The press waited for the first block of the first file.
    EXPECT_EQ(testsupport::readBytes(installed("VARNOLT.EXE")), program.substr(0, 2048));
    // The stop came before the second file, and a stopped copy also keeps the associations from
    // being written, so there is no win.ini at all.
    EXPECT_FALSE(fs::exists(installed("README.TXT")));
    EXPECT_FALSE(fs::exists(root / "config/win.ini"));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Exit Varnolt Setup?", "Setup"}));
    EXPECT_FALSE(fs::exists(root / "disk/SETUP.INI"));
}

TEST_F(SetupMainRealSteps, GroupThatCannotBeMadeEndsWithFourAfterTheAssociations)
{
    // A file in the folder's place makes the group step fail, while the copy and the associations,
    // which run before it, succeed.
    root.write("config/menus", "a file where the group's menu folder would go");
    ASSERT_EQ(install({{DLG_WELCOME, continueCommand}, {DLG_INSTALLTO, continueCommand}}), 4);

    EXPECT_EQ(testsupport::readBytes(installed("VARNOLT.EXE")), program);
    // What the earlier steps wrote is kept; a failed group undoes neither the files nor the
    // associations.
    EXPECT_NE(testsupport::readBytes(root / "config/win.ini").find("att="), std::string::npos);
    // There is no README.TXT question, since a failed group ends the run before the readme is
    // offered.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Group Creation Error", "Setup"}));
    EXPECT_FALSE(fs::exists(root / "disk/SETUP.INI"));
}
