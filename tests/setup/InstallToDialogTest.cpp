/*
 * Runs the dialog that asks for the destination directory and checks which paths it accepts, what
 * it creates under a temporary home, and what it shows when it refuses. Two helpers drive it:
 * continueWith hands over prepared inputs, while continueAfter sends real key events to the field
 * and clicks the button. A result of 0 means the path was taken and its directories made, and 1
 * that the user left by Exit. The fixture's recorder answers the boxes, so no run waits for a
 * person.
 */
#include "setup/InstallToDialog.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>

using namespace setup;
using platform::Answer;
using platform::testhook::Recorder;
using testhook::DialogInput;
using testhook::DialogInputs;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view noSuchDirectory =
    "The path you have specified does not exist. Please check the directory listed and enter a valid path.";
constexpr std::string_view accessDenied =
    "You may not create the specified directory. \nIf you are installing to a floppy, make sure that it "
    "is not write protected. If you are installing to a network, make sure you have full rights in the "
    "specified directory";

class InstallToDialog : public ::testing::Test {
protected:
    testsupport::TempDir home;
    platform::testhook::DirectoryOverride homeOverride{platform::Directory::Home, home.path()};
    SetupRun run;
    QWidget background;
    Recorder recorder;
    // The title of each box's owner, in the order the boxes came up. It is taken while the box is
    // shown, so the tests need not touch the owner's window after the dialog has closed.
    std::vector<std::string> owners;

    InstallToDialog()
    {
        run.settings.productName = "Varnolt";
        run.settings.destinationDirectory = "C:\\VARNOLT";
        run.directories = {{"BIN"}, {"DATA"}};
        recorder.answer = [this](const platform::testhook::Shown &box) {
            owners.push_back(box.owner ? box.owner->windowTitle().toStdString() : "");
            // The Exit question is answered Yes, every other box Ok.
            return box.buttons == platform::Buttons::YesNo ? Answer::Yes : Answer::Ok;
        };
    }

    // Continue with `typed`, then, where the dialog stays, a confirmed Exit.
    int continueWith(std::string typed, std::vector<testhook::DialogSeen> *seen = nullptr)
    {
        // The second input is used only if the dialog is still there after Continue. Without it a
        // refused path would leave the dialog open and dialogBox would not return.
        DialogInputs inputs({{DLG_INSTALLTO, continueCommand, std::move(typed)}, {DLG_INSTALLTO, exitCommand}});
        int result = dialogBox(DLG_INSTALLTO, INSTALLTODLGPROC, run, &background);
        // Copied out here because the inputs object ends with this function.
        if (seen)
            *seen = inputs.seen;
        return result;
    }

    // Runs the dialog: `keys` goes into its field the user's way, then a
    // click on Continue; where the dialog stays, it is ended with -1. The
    // field's text as Continue found it, in `shown`.
    int continueAfter(const std::function<void(QLineEdit *)> &keys, std::string &shown)
    {
        // dialogBox does not return until the dialog ends, so the work is queued first and runs
        // from the dialog's own event loop. The captured references stay valid for the same
        // reason: this function is still waiting below.
        QTimer::singleShot(0, [&] {
            auto *dialog = dynamic_cast<SetupDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *edit = qobject_cast<QLineEdit *>(dialog->control(destinationField));
            keys(edit);
            // Read before the click, since an accepted path closes the dialog and its field with
            // it.
            shown = edit->text().toStdString();
            QTest::mouseClick(qobject_cast<QPushButton *>(dialog->control(continueCommand)), Qt::LeftButton);
            // Still open means the path was refused. Ending it with -1, which is neither of the
            // dialog's own results 0 and 1, makes the caller's check fail instead of leaving the
            // test hanging.
            if (dialog->isVisible())
                dialog->endDialog(-1);
        });
        return dialogBox(DLG_INSTALLTO, INSTALLTODLGPROC, run, &background);
    }
};

} // namespace

TEST_F(InstallToDialog, ShowsTheProposedDirectoryAndFormatsOnly901)
{
    // The %s in the product name must come out as it stands: the name is put into the text of 901,
    // and the outcome must not be formatted a second time. Text 902 is expected to say Varnolt
    // although the product name is another one, so it is not built from the settings.
    run.settings.productName = "Pro%sduct";
    run.settings.destinationDirectory = "C:";
    DialogInputs inputs({{DLG_INSTALLTO, exitCommand}});
    EXPECT_EQ(dialogBox(DLG_INSTALLTO, INSTALLTODLGPROC, run, &background), 1);
    ASSERT_EQ(inputs.seen.size(), 1u);
    EXPECT_EQ(inputs.seen[0].text(destinationField), "C:");
    EXPECT_EQ(inputs.seen[0].text(901),
              "The setup program will install the Pro%sduct files to the following directory:");
    EXPECT_EQ(inputs.seen[0].text(902), "Setup will also create a program group for Varnolt.");
    EXPECT_FALSE(fs::exists(home / "VARNOLT"));
}

TEST_F(InstallToDialog, ContinueTakesTheDirectoryOrStays)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        std::string typed;
        int result;           // 0 accepted, 1 stayed and left by Exit
        std::string_view box; // shown before the dialog stays, if any
        std::string_view caption;
        std::string destination;        // the destination directory afterwards
        std::vector<const char *> made; // under home, afterwards
    } cases[] = {
        {"new directory", [] {}, "C:\\NEW", 0, "", "", "C:\\NEW", {"NEW", "NEW/BIN", "NEW/DATA"}},
        {"existing directory, one subdirectory there",
         [&] { fs::create_directories(home / "OLD/BIN"); },
         "C:\\OLD",
         0,
         "",
         "",
         "C:\\OLD",
         {"OLD/BIN", "OLD/DATA"}},
        {"the home directory itself", [] {}, "C:", 0, "", "", "C:", {"BIN", "DATA"}},
        {"one trailing backslash dropped", [] {}, "C:\\NEW\\", 0, "", "", "C:\\NEW", {"NEW/BIN"}},
        {"only one dropped", [] {}, "C:\\NEW\\\\", 0, "", "", "C:\\NEW\\", {"NEW/BIN"}},
        {"typed in this system's form", [&] {}, "~/NEW", 0, "", "", "~/NEW", {"NEW/DATA"}},
        {"a trailing slash dropped as a backslash is", [&] {}, "~/NEW/", 0, "", "", "~/NEW", {"NEW/BIN"}},
        {"held to 130 characters",
         [] {},
         "C:\\" + std::string(140, 'L'),
         0,
         "",
         "",
         "C:\\" + std::string(127, 'L'),
         {}},
        {"parent missing", [] {}, "C:\\NONE\\NEW", 1, noSuchDirectory, "No such directory", "C:\\NONE\\NEW", {}},
        {"empty", [] {}, "", 1, noSuchDirectory, "No such directory", "", {}},
        {"relative: refused, not made below the installer's folder",
         [] {},
         "relinst",
         1,
         noSuchDirectory,
         "No such directory",
         "relinst",
         {}},
        {"a file on the way",
         [&] { home.write("FILE", "x"); },
         "C:\\FILE\\NEW",
         1,
         noSuchDirectory,
         "No such directory",
         "C:\\FILE\\NEW",
         {}},
        {"a file of that name",
         [&] { home.write("FILE", "x"); },
         "C:\\FILE",
         1,
         accessDenied,
         "Access Denied",
         "C:\\FILE",
         {}},
        {"other failure: silent",
         [&] { fs::create_directory_symlink("LOOP", home / "LOOP"); },
         "C:\\LOOP\\NEW",
         1,
         "",
         "",
         "C:\\LOOP\\NEW",
         {}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before every case, as several use the same names: a NEW left by one case would
        // hide a failure to create it in the next.
        for (const auto &entry : fs::directory_iterator(home.path()))
            fs::remove_all(entry.path());
        c.arrange();
        recorder.clear();
        owners.clear();

        std::vector<testhook::DialogSeen> seen;
        EXPECT_EQ(continueWith(c.typed, &seen), c.result);
        // Holds for refused paths as well: the typed text is stored in the settings even where the
        // dialog stays open.
        EXPECT_EQ(run.settings.destinationDirectory, c.destination);
        for (const char *made : c.made)
            EXPECT_TRUE(fs::is_directory(home / made)) << made;
        // The list of made directories holds plain literals, so the directory with the shortened
        // name is checked here.
        if (c.typed.size() > 130) {
            EXPECT_TRUE(fs::is_directory(home / std::string(127, 'L')));
        }
        // A relative name here is taken from the working directory of the test process, not from
        // the temporary home; nothing may have been made there.
        EXPECT_FALSE(fs::exists("relinst"));

        if (c.result == 0) {
            EXPECT_TRUE(recorder.shown.empty());
            EXPECT_EQ(seen.size(), 1u); // the Exit was never needed
            continue;
        }
        // It stayed, with the typed text, for the Exit that followed.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text(destinationField), c.typed);
        // The Exit question is always among them when the dialog stayed. A silent failure shows
        // nothing else, any other refusal shows its own box first.
        std::size_t boxes = c.box.empty() ? 1 : 2;
        ASSERT_EQ(recorder.shown.size(), boxes); // no beep
        if (!c.box.empty()) {
            EXPECT_EQ(recorder.shown[0].text, c.box);
            EXPECT_EQ(recorder.shown[0].caption, c.caption);
            EXPECT_EQ(recorder.shown[0].icon, platform::Icon::None);
            EXPECT_EQ(recorder.shown[0].buttons, platform::Buttons::Ok);
            EXPECT_EQ(owners[0], "Destination Directory");
        }
        EXPECT_EQ(recorder.shown.back().caption, "Exit Varnolt Setup?");
    }
}

// More typed than the destination can hold: the field stops taking
// characters, so the path the user sees is the one installed to.
TEST_F(InstallToDialog, TheFieldTakesNoMoreThanTheDestinationHolds)
{
    // The limit counts bytes, not characters, and this letter takes two in UTF-8: 3 + 63 * 2 = 129
    // fits within 130, while a 64th letter would make 131 and must be refused whole, not cut in
    // half.
    std::string accents;
    for (int i = 0; i < 63; ++i)
        accents += "\u00e9";
    struct Case {
        const char *name;
        QString typed;
        std::string kept;
    } cases[] = {
        {"letters", "C:\\" + QString(200, QChar('L')), "C:\\" + std::string(127, 'L')},
        {"letters of two bytes", "C:\\" + QString(100, QChar(0xe9)), "C:\\" + accents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog proposes this text in its field, so it is emptied to let the typed characters
        // start from nothing.
        run.settings.destinationDirectory = "";
        recorder.clear();
        std::string shown;
        const auto typeAll = [&](QLineEdit *edit) {
            // Sent one key at a time, as a user would type, because the limit is applied to each
            // key; setting the text in one go would not show that the surplus ones are refused.
            for (QChar typed : c.typed) {
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(typed), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(typed), Qt::NoModifier);
            }
        };
        EXPECT_EQ(continueAfter(typeAll, shown), 0);
        EXPECT_EQ(shown, c.kept);
        ASSERT_FALSE(recorder.shown.empty());
        EXPECT_EQ(recorder.shown[0].kind, platform::testhook::Shown::Kind::Beep) << "a refused key beeps";
        EXPECT_EQ(run.settings.destinationDirectory, c.kept);
        EXPECT_TRUE(fs::is_directory(home / c.kept.substr(3)));
    }
}

// A path copied from a terminal or a document often brings its line break
// along: the field, one line, takes a paste up to its first line break, so
// no folder is made with a line break in its name.
TEST_F(InstallToDialog, APasteIntoTheFieldStopsAtItsFirstLineBreak)
{
    // The cursor is counted in characters from the start: in C:\ONE position 4 lies after the O,
    // so pasting AND gives C:\OANDNE. A lone carriage return ends the paste just as a line feed
    // does, and a paste that starts with a break adds nothing.
    struct Case {
        const char *name;
        QString field;
        int cursor; // where the paste goes
        QString pasted;
        std::string kept;
    } cases[] = {
        {"a trailing line feed", "", 0, "C:\\PASTED\n", "C:\\PASTED"},
        {"a trailing CR LF", "", 0, "C:\\PASTED\r\n", "C:\\PASTED"},
        {"two lines", "", 0, "C:\\FIRST\rC:\\SECOND", "C:\\FIRST"},
        {"into the middle of the text", "C:\\ONE", 4, "AND\nMORE", "C:\\OANDNE"},
        {"a line break first", "C:\\KEPT", 7, "\nC:\\LOST", "C:\\KEPT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run.settings.destinationDirectory = c.field.toStdString();
        QGuiApplication::clipboard()->setText(c.pasted);
        std::string shown;
        const auto paste = [&](QLineEdit *edit) {
            // Home first, so the steps to the right are counted from a known place. It also drops
            // any selection the field opened with, which the paste would otherwise replace.
            QTest::keyClick(edit, Qt::Key_Home);
            for (int i = 0; i < c.cursor; ++i)
                QTest::keyClick(edit, Qt::Key_Right);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        };
        EXPECT_EQ(continueAfter(paste, shown), 0);
        EXPECT_EQ(shown, c.kept);
        EXPECT_EQ(run.settings.destinationDirectory, c.kept);
        EXPECT_TRUE(fs::is_directory(home / c.kept.substr(3)));
    }
}

TEST_F(InstallToDialog, ExitAnsweredNoStays)
{
    // The fixture's function would say Yes to every question, so it is taken away and the two
    // prepared answers are used in turn.
    recorder.answer = {};
    recorder.answers = {Answer::No, Answer::Yes};
    DialogInputs inputs({{DLG_INSTALLTO, exitCommand}, {DLG_INSTALLTO, exitCommand}});
    EXPECT_EQ(dialogBox(DLG_INSTALLTO, INSTALLTODLGPROC, run, &background), 1);
    // Two questions for two presses: the No left the dialog open for the second press, and only
    // the Yes ended it.
    EXPECT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(inputs.seen.size(), 2u);
    // Neither the proposed destination nor its subdirectories may be made when the user leaves
    // without pressing Continue.
    EXPECT_TRUE(fs::is_empty(home.path()));
}
