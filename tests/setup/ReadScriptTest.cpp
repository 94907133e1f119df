/*
 * Checks how the sections of a setup script become settings, directories, files, icons and
 * associations. The tests write a plain script, or decipher one from TARN.XET, then call the
 * readers and compare the entries. Data passes from reader to reader through the fixture's
 * members: the directory list decides which file sections are read, and the destination goes into
 * the icon paths. That is why readBeforeDestination comes before readAfterDestination. The file,
 * icon and association readers append, so a second read adds to what is there.
 */
#include "setup/ReadApplicationSettings.h"
#include "setup/ReadAssociationList.h"
#include "setup/ReadFileLists.h"
#include "setup/ReadIconList.h"

#include "setup/DecipherScript.h"
#include "setup/ScriptCipher.h"
#include "setup/SettingsFile.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace setup;

namespace {

class ReadScript : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Built from dir, which therefore has to be declared first. Tests that decipher a script
    // replace this path with the one from findSetupPaths, where the plain text is put.
    std::string settingsPath = (dir / "SETUP.INI").string();
    SetupSettings settings;
    std::vector<DirectoryEntry> directories;
    std::vector<FileEntry> files;
    std::vector<IconEntry> icons;
    std::vector<AssociationEntry> associations;

    void write(std::string_view text) { dir.write("SETUP.INI", text); }
    // The settings come first because that call also fills the directory list, and readFileLists
    // looks up a [Dir-name] section for the entries of that list. The other way round, the files
    // of the subdirectories would be missed.
    void readBeforeDestination()
    {
        readApplicationSettings(settingsPath, settings, directories);
        readFileLists(settingsPath, directories, files);
    }
    // Kept apart from the first half so that a test can change the destination in between. Icon
    // paths are put together here from the destination as it stands at this moment.
    void readAfterDestination()
    {
        readIconList(settingsPath, settings.destinationDirectory, icons);
        readAssociationList(settingsPath, associations);
    }
};

// The destination is the number behind the enumeration: 0 for [Dir-Main], 1 for [System], 2 for
// [Windows], and 3 plus the index for an entry of the directory list, so the second subdirectory
// is 4. The views may point at temporaries such as std::string(40, 'x'), which last only until the
// expectFiles call ends; a list kept in a variable would be left with dangling views.
struct ExpectedFile {
    std::string_view sourceName, description;
    int disk;
    CopyRule copyRule;
    int destination;
};

void expectFiles(const std::vector<FileEntry> &files, const std::vector<ExpectedFile> &expected)
{
    // Keeps the loop from indexing past the shorter list. A failed ASSERT leaves only this
    // function, so the calling test still goes on.
    ASSERT_EQ(files.size(), expected.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].sourceName);
        EXPECT_EQ(files[i].sourceName, expected[i].sourceName);
        EXPECT_EQ(files[i].description, expected[i].description);
        EXPECT_EQ(files[i].disk, expected[i].disk);
        EXPECT_EQ(files[i].copyRule, expected[i].copyRule);
        EXPECT_EQ(static_cast<int>(files[i].destination), expected[i].destination);
    }
}

} // namespace

TEST_F(ReadScript, EmptyScriptGivesEveryDefault)
{
    testsupport::TempDir source;
    // Enciphering keeps the length of a script, so an empty file is the enciphered form of an
    // empty script.
    source.write("TARN.XET", "");
    platform::testhook::DirectoryOverride program(platform::Directory::Program, source.path());
    platform::testhook::DirectoryOverride system(platform::Directory::System, source / "system");
    platform::testhook::DirectoryOverride windows(platform::Directory::Windows, source / "windows");
    SetupPaths paths = findSetupPaths();
    settingsPath = paths.settingsPath;
    platform::testhook::Recorder recorder;
    // The readers need the plain file this call leaves at settingsPath, so the test goes no
    // further unless it returns 0.
    ASSERT_EQ(decipherScript(paths), 0);

    readBeforeDestination();
    readAfterDestination();
    EXPECT_EQ(settings.productName, "Setup");
    EXPECT_EQ(settings.spaceRequired, 1000000u);
    EXPECT_EQ(settings.destinationDirectory, "C:");
    EXPECT_EQ(settings.groupName, "Setup");
    EXPECT_EQ(settings.readmeName, "NOREADME");
    EXPECT_TRUE(directories.empty());
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(icons.empty());
    EXPECT_TRUE(associations.empty());
    // Falling back to the defaults is silent: neither deciphering nor reading may show a box or
    // beep.
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(ReadScript, ApplicationSettingsAndTheirWidths)
{
    // Section and key names are found whatever their case. Three values run past their fields: 70
    // characters for a name of 64, 143 for a directory of 130, and 15 for a readme name of 14.
    write("[application]\n"
          "NAME="
          + std::string(70, 'n')
          + "\n"
            "SpaceRequired=  -1 bytes\n"
            "Directory=C:\\"
          + std::string(140, 'd')
          + "\n"
            "ReadMe=READMEFILE.TXT1\n");
    readBeforeDestination();
    EXPECT_EQ(settings.productName, std::string(64, 'n'));
    // Leading blanks are skipped and the number ends before the word, which gives -1. Kept as an
    // unsigned 32-bit value, that is 4294967295.
    EXPECT_EQ(settings.spaceRequired, 0xFFFFFFFFu);
    EXPECT_EQ(settings.destinationDirectory, "C:\\" + std::string(127, 'd'));
    EXPECT_EQ(settings.groupName, std::string(40, 'n')); // the product name, cut to the group's width
    EXPECT_EQ(settings.readmeName, "READMEFILE.TXT");
}

// A group without a name is no group: its items would be lost without a
// word and the installation still called complete.
TEST_F(ReadScript, AnEmptyGroupDescriptionNamesTheGroupAfterTheProduct)
{
    // An empty value counts like a missing one. In the third case the empty Name first gives way
    // to "Setup", and the group then takes that. In the second, 50 characters fit the product
    // name's 64 but are cut to the group's 40.
    struct Case {
        std::string script, group;
    } cases[] = {
        {"[Application]\nName=Varnolt\nGroup Description=\n", "Varnolt"},
        {"[Application]\nName=" + std::string(50, 'n') + "\nGroup Description=\n", std::string(40, 'n')},
        {"[Application]\nName=\nGroup Description=\n", "Setup"},
        {"[Application]\nName=Varnolt\nGroup Description=Forms\n", "Forms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        write(c.script);
        directories.clear();
        // The settings are not reset between cases, so each read has to replace the group name the
        // case before left behind.
        readApplicationSettings(settingsPath, settings, directories);
        EXPECT_EQ(settings.groupName, c.group);
    }
}

TEST_F(ReadScript, DirectoryLosesOneTrailingBackslash)
{
    // Icon paths put their own slash after the destination, so a backslash left at its end would
    // give two separators in a row. A doubled backslash still leaves one.
    struct Case {
        std::string_view value, destination;
    } cases[] = {
        {"C:\\VARNOLT", "C:\\VARNOLT"},
        {"C:\\VARNOLT\\", "C:\\VARNOLT"},
        {"C:\\VARNOLT\\\\", "C:\\VARNOLT\\"},
        {"D:\\", "D:"},
    };
    for (const Case &c : cases) {
        write("[Application]\nDirectory=" + std::string(c.value) + "\n");
        readApplicationSettings(settingsPath, settings, directories);
        EXPECT_EQ(settings.destinationDirectory, c.destination) << c.value;
    }
}

TEST_F(ReadScript, FileEntriesTakeTheirFieldsAsTheTokenizerSplitsThem)
{
    // The fields are description, disk and copy rule, and empty ones are skipped, not counted. In
    // "desc,,P" the P therefore lands in the disk field, reads as 0, and leaves no rule;
    // ",,Settings,,4,,v" comes out as Settings, 4 and v. A key with an empty value is still a
    // file, with disk 0 and no rule.
    write("[Dir-Main]\n"
          "ONE.EXE=Program\n"
          "TWO.DLL=Library,2\n"
          "THREE.HLP=Help file,3,p\n"
          "FOUR.TXT=desc,,P\n"
          "FIVE.INI=,,Settings,,4,,v\n"
          "SIX.DAT=\n"
          "SEVEN.DAT=Wide,70000,dyes\n"
          "EIGHT.DAT=Other rule,-1,x\n"
          "LONGFILENAME.EXE="
          + std::string(50, 'x') + ",1,N\n");
    readBeforeDestination();
    // The disk number is kept in 16 signed bits: 70000 turns into 4464, while -1 stays -1. The
    // rule is the first letter in upper case, so "dyes" means ByDate, and a letter such as x is
    // kept as 'X' and not turned into None.
    expectFiles(files, {
                           {"ONE.EXE", "Program", 0, CopyRule::None, 0},
                           {"TWO.DLL", "Library", 2, CopyRule::None, 0},
                           {"THREE.HLP", "Help file", 3, CopyRule::Prompt, 0},
                           {"FOUR.TXT", "desc", 0, CopyRule::None, 0},
                           {"FIVE.INI", "Settings", 4, CopyRule::ByVersion, 0},
                           {"SIX.DAT", "", 0, CopyRule::None, 0},
                           {"SEVEN.DAT", "Wide", 70000 - 65536, CopyRule::ByDate, 0},
                           {"EIGHT.DAT", "Other rule", -1, static_cast<CopyRule>('X'), 0},
                           {"LONGFILENAME.EXE", std::string(40, 'x'), 1, CopyRule::Never, 0},
                       });
}

TEST_F(ReadScript, FileSectionsAreReadInTheirOwnOrderNotTheFilesOrder)
{
    // The files come out as main, system, Windows and then the subdirectories in list order,
    // wherever their sections stand. The key of BIN loses its backslash before it serves as a
    // section name, and its value is ignored. EMPTY stays in the list but adds no files, having no
    // section of its own.
    write("[Dir-BIN]\nB.EXE=in bin\n"
          "[Windows]\nW.INI=in windows\n"
          "[Directories]\nBIN\\=ignored\nMain=\nEMPTY=\n"
          "[System]\nS.DLL=in system\n"
          "[Dir-Main]\nM.EXE=in main\n");
    readBeforeDestination();
    ASSERT_EQ(directories.size(), 3u);
    EXPECT_EQ(directories[0].name, "BIN");
    EXPECT_EQ(directories[1].name, "Main");
    EXPECT_EQ(directories[2].name, "EMPTY");
    // Main as a subdirectory reads [Dir-Main] a second time.
    expectFiles(files, {
                           {"M.EXE", "in main", 0, CopyRule::None, 0},
                           {"S.DLL", "in system", 0, CopyRule::None, 1},
                           {"W.INI", "in windows", 0, CopyRule::None, 2},
                           {"B.EXE", "in bin", 0, CopyRule::None, 3},
                           {"M.EXE", "in main", 0, CopyRule::None, 4},
                       });
}

// The destination field takes 130 characters; the items' paths below it
// must still name the installed files.
TEST_F(ReadScript, IconPathsBelowALongDestinationAreWhole)
{
    write("[Icons]\nVARNOLT.EXE=Varnolt,VARNOLT.PNG\n");
    // 130 characters, the longest destination readApplicationSettings keeps. With "/VARNOLT.EXE"
    // the command line reaches 142, so a path held to the destination's width would lose its end.
    const std::string destination = "C:\\" + std::string(127, 'd');
    readIconList(settingsPath, destination, icons);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].commandLine, destination + "/VARNOLT.EXE");
    EXPECT_EQ(icons[0].iconPath, destination + "/VARNOLT.PNG");
}

// Names are not 8.3 here: a name cut short would be another file, which the
// disk prompt would then ask for without end, or a section not there.
TEST_F(ReadScript, FileAndSubdirectoryNamesAreNotCut)
{
    // Once its backslash is gone, the key has 22 characters, and all of them are needed to find
    // the matching [Dir-...] section. The subdirectory has index 0 in the list, hence destination
    // 3 for its file.
    write("[Directories]\n"
          "LONG SUBDIRECTORY NAME\\=\n"
          "[Dir-Main]\n"
          "D_LATER2S.TXT=On the second disk,2\n"
          "A much longer file name.text=Long\n"
          "[Dir-LONG SUBDIRECTORY NAME]\n"
          "inside-the-long-one.dat=Inside\n");
    readBeforeDestination();
    ASSERT_EQ(directories.size(), 1u);
    EXPECT_EQ(directories[0].name, "LONG SUBDIRECTORY NAME");
    expectFiles(files, {
                           {"D_LATER2S.TXT", "On the second disk", 2, CopyRule::None, 0},
                           {"A much longer file name.text", "Long", 0, CopyRule::None, 0},
                           {"inside-the-long-one.dat", "Inside", 0, CopyRule::None, 3},
                       });
}

// Windows reads a value in quotes without them.
TEST_F(ReadScript, QuotedValuesLoseTheirQuotes)
{
    // Double and single quotes both go. They have to go before the trailing backslash is looked
    // for: in the Directory line the last character is the quote, and the backslash comes last
    // only without it.
    write("[Application]\n"
          "Name=\"Quoted Product\"\n"
          "Directory=\"C:\\MY DEST\\\"\n"
          "Group Description='Forms'\n"
          "[Dir-Main]\n"
          "A.EXE=\"Program, with a comma\"\n");
    readBeforeDestination();
    EXPECT_EQ(settings.productName, "Quoted Product");
    EXPECT_EQ(settings.destinationDirectory, "C:\\MY DEST");
    EXPECT_EQ(settings.groupName, "Forms");
    ASSERT_EQ(files.size(), 1u);
    // The quotes go before the fields are split, as the value arrives.
    EXPECT_EQ(files[0].description, "Program");
    // The split leaves " with a comma" as the disk field; it holds no number and reads as 0.
    EXPECT_EQ(files[0].disk, 0);
}

// A script written with CR line ends, as an old Macintosh editor writes
// them, deciphered and read the way the installer reads it.
TEST_F(ReadScript, AScriptWithCarriageReturnsOnlyReadsWhole)
{
    testsupport::TempDir source;
    // transformScript undoes itself, so applying it to the plain text gives the enciphered file
    // that decipherScript takes.
    source.write("TARN.XET", transformScript("[Application]\rName=\"Quoted Product\"\rDirectory=C:\\FORMS\r"
                                             "[Directories]\rDATA=\r[Unclosed\r"
                                             "[Dir-Main]\rA.EXE=Program,1\r[Dir-DATA]\rB.DAT=Data,2\r"));
    platform::testhook::DirectoryOverride program(platform::Directory::Program, source.path());
    platform::testhook::DirectoryOverride system(platform::Directory::System, source / "system");
    platform::testhook::DirectoryOverride windows(platform::Directory::Windows, source / "windows");
    const SetupPaths paths = findSetupPaths();
    settingsPath = paths.settingsPath;
    platform::testhook::Recorder recorder;
    ASSERT_EQ(decipherScript(paths), 0);

    readBeforeDestination();
    EXPECT_EQ(settings.productName, "Quoted Product");
    EXPECT_EQ(settings.destinationDirectory, "C:\\FORMS");
    ASSERT_EQ(directories.size(), 1u) << "[Unclosed is no section and no entry";
    expectFiles(files, {
                           {"A.EXE", "Program", 1, CopyRule::None, 0},
                           {"B.DAT", "Data", 2, CopyRule::None, 3},
                       });
}

TEST_F(ReadScript, IconsAndAssociationsCarryTheConfirmedDestination)
{
    // An icon's value holds a description and an icon file. Without the second field the icon path
    // is the program's own path, as for VARNOLT.EXE. BARE.EXE has an empty value and still gives
    // an entry, with an empty description.
    write("[Application]\nDirectory=C:\\VARNOLT\\\n"
          "[Icons]\n"
          "VARNOLT.EXE=Varnolt\n"
          "HELP.EXE=Varnolt Help,HELP.ICO\n"
          "BARE.EXE=\n"
          "LONG.EXE="
          + std::string(40, 'd')
          + ",LONG.ICO\n"
            "[Associations]\n"
            "att=VARNOLT.EXE\n"
            "data="
          + std::string(20, 'p')
          + "\n"
            "none=\n");
    readBeforeDestination();
    EXPECT_EQ(settings.destinationDirectory, "C:\\VARNOLT");
    // Changed between the two halves, so the icon paths must start with D:\FORMS and not with the
    // directory named in the script.
    settings.destinationDirectory = "D:\\FORMS"; // as the user confirmed it
    readAfterDestination();

    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].description, "Varnolt");
    EXPECT_EQ(icons[0].commandLine, "D:\\FORMS/VARNOLT.EXE");
    EXPECT_EQ(icons[0].iconPath, icons[0].commandLine);
    EXPECT_EQ(icons[1].description, "Varnolt Help");
    EXPECT_EQ(icons[1].commandLine, "D:\\FORMS/HELP.EXE");
    EXPECT_EQ(icons[1].iconPath, "D:\\FORMS/HELP.ICO");
    EXPECT_EQ(icons[2].description, "");
    EXPECT_EQ(icons[2].iconPath, "D:\\FORMS/BARE.EXE");
    EXPECT_EQ(icons[3].description, std::string(40, 'd'));
    EXPECT_EQ(icons[3].iconPath, "D:\\FORMS/LONG.ICO");

    // An extension holds three characters, so "data" becomes "dat", and a program name holds 15.
    // The program is stored without the destination, unlike the paths of the icons. An empty value
    // still gives an entry.
    ASSERT_EQ(associations.size(), 3u);
    EXPECT_EQ(associations[0].extension, "att");
    EXPECT_EQ(associations[0].program, "VARNOLT.EXE");
    EXPECT_EQ(associations[1].extension, "dat");
    EXPECT_EQ(associations[1].program, std::string(15, 'p'));
    EXPECT_EQ(associations[2].extension, "non");
    EXPECT_EQ(associations[2].program, "");
}

TEST_F(ReadScript, ListsGrowByAppending)
{
    // One entry in each section, read twice, gives two in each list. A caller who wants only the
    // second result has to empty the lists first.
    write("[Dir-Main]\nA.EXE=a\n[Icons]\nA.EXE=a\n[Associations]\natt=A.EXE\n");
    readBeforeDestination();
    readAfterDestination();
    readFileLists(settingsPath, directories, files);
    readAfterDestination();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(icons.size(), 2u);
    EXPECT_EQ(associations.size(), 2u);
}

TEST_F(ReadScript, DiscardingRemovesTheFileAndToleratesItsAbsence)
{
    write("[Application]\n");
    discardSettingsFile(settingsPath);
    EXPECT_FALSE(std::filesystem::exists(settingsPath));
    discardSettingsFile(settingsPath);
    EXPECT_FALSE(std::filesystem::exists(settingsPath));
    // Here even the folder is absent. The call has only to return without an exception.
    discardSettingsFile((dir / "no such folder" / "SETUP.INI").string());
}

namespace {

// A zero byte ends a key or a value as it ends the buffer a Windows caller
// reads; the deciphered script may carry one.
TEST_F(ReadScript, AZeroByteEndsANameOrAValue)
{
    using namespace std::string_literals;
    // The s suffix keeps the whole length; a bare literal turned into a string_view would end at
    // its first zero byte. The zero cuts the first value to "de", so the 2 and the P never become
    // fields.
    write("[Dir-Main]\r\nA.EXE=de\0sc,2,P\r\nX\0=1\r\nB.EXE=second,3\r\n"s);
    readBeforeDestination();
    // Only the entry for A.EXE is fixed. How many entries the later lines give is left open, as
    // long as none has an empty name.
    ASSERT_GE(files.size(), 1u);
    EXPECT_EQ(files[0].sourceName, "A.EXE");
    EXPECT_EQ(files[0].description, "de");
    EXPECT_EQ(files[0].disk, 0);
    EXPECT_EQ(files[0].copyRule, CopyRule::None);
    for (const FileEntry &file : files)
        EXPECT_FALSE(file.sourceName.empty());
}

// Thousands of keys are read, every one whole, however far the list goes
// beyond the room a key list is first read with.
TEST_F(ReadScript, ALongFileSectionIsReadWhole)
{
    std::string script = "[Dir-Main]\r\n";
    // The names run from F10000.EXE to F14999.EXE, ten characters each, which makes 50,000
    // characters of keys.
    for (int i = 0; i < 5000; ++i)
        script += "F" + std::to_string(10000 + i) + ".EXE=file,1,Y\r\n";
    write(script);
    readBeforeDestination();
    ASSERT_EQ(files.size(), 5000u);
    // Comparing by position finds a name that was cut or moved, which the count alone would not
    // show.
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(files[i].sourceName, "F" + std::to_string(10000 + i) + ".EXE");
}

// The same for the other lists, whose first room is smaller.
TEST_F(ReadScript, ALongAssociationListIsReadWhole)
{
    write("[Application]\r\nDirectory=C:\\D\r\n[Associations]\r\n" + [] {
        // Counting from 100 and dropping the first digit pads to two places: 100 gives "00" and
        // 109 gives "09". The keys a00 to a99 are thus three characters long and fit the
        // extension's width uncut.
        std::string lines;
        for (int i = 0; i < 100; ++i)
            lines += "a" + std::to_string(100 + i).substr(1) + "=P.EXE\r\n";
        return lines;
    }());
    readBeforeDestination();
    readAfterDestination();
    ASSERT_EQ(associations.size(), 100u);
    EXPECT_EQ(associations.back().extension, "a99");
}

} // namespace
