/*
 * Runs Program Manager style DDE command texts and checks the desktop menu files that come out of
 * them. A session turns a group into a directory entry and a menu file, and each item into an
 * application entry; the tests then read these files back and compare their parsed values. The
 * overridden directories keep all of it inside a temporary folder. Tests that run several cases
 * remove the written folders and check availability again before each new session.
 */
#include "platform/ProgramGroups.h"

#include "platform/Dde.h"
#include "platform/DdeCommands.h"
#include "platform/Directories.h"
#include "platform/Paths.h"
#include "tests/platform/DesktopEntryReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

using namespace platform;
using testhook::DirectoryOverride;

namespace {

// The temporary directory must be declared first: the overrides build their paths from it, and
// members are destroyed in reverse order, so the overrides are gone before it is.
class ProgramGroups : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    DirectoryOverride data{Directory::Windows, dir / "data"};
    DirectoryOverride config{Directory::Configuration, dir / "config"};
    DirectoryOverride home{Directory::Home, dir / "home"};
    ProgramGroupSession session;

    std::filesystem::path applications() const { return dir / "data" / "applications"; }
    std::filesystem::path directories() const { return dir / "data" / "desktop-directories"; }
    std::filesystem::path menus() const { return dir / "config" / "menus" / "applications-merged"; }
    // Drive C stands for the home directory here, so "C:\\FORMS/HELP.EXE" is expected as the home
    // path followed by "/FORMS/HELP.EXE".
    std::string native(const std::string &rest) const { return (dir / "home").string() + rest; }

    // A file at the DOS path `dosPath`, its folders made.
    void file(const std::string &dosPath, const std::string &bytes) const
    {
        const std::filesystem::path path = NativePath(dosPath);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The literal is split because E is a hexadecimal digit: written in one piece, "\x7fE" would
    // be read as a single escape.
    static constexpr std::string_view elf = "\x7f"
                                            "ELF\x02\x01\x01";

    void SetUp() override { ASSERT_TRUE(ProgramGroupsAvailable()); }

    // With the error code, a missing folder gives an empty list instead of an exception, which
    // cases that write nothing rely on. Directory order is unspecified, hence the sort.
    static std::vector<std::filesystem::path> filesIn(const std::filesystem::path &folder)
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto &item : std::filesystem::directory_iterator(folder, error))
            files.push_back(item.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The arguments are quoted for DDE, so commas, quotes and brackets in them cannot end an
    // argument or start another command. Tests of the plain syntax write their command text out by
    // hand.
    static std::string item(const std::string &commandLine, const std::string &name, const std::string &icon)
    {
        return "[AddItem(" + DdeCommandArgument(commandLine) + "," + DdeCommandArgument(name) + ","
               + DdeCommandArgument(icon) + ")]";
    }

    static std::string group(const std::string &name) { return "[CreateGroup(" + DdeCommandArgument(name) + ")]"; }

    // The group's one .directory, its one .menu and its items, each read back.
    struct Group {
        testsupport::ReadEntry directory;
        std::string menu;
        std::vector<testsupport::ReadEntry> items;
    };
    Group readGroup() const
    {
        Group g;
        auto dirs = filesIn(directories());
        auto menuFiles = filesIn(menus());
        // These checks do not stop the function, as it has to return a value, so each first
        // element is used only after the list is known not to be empty.
        EXPECT_EQ(dirs.size(), 1u);
        EXPECT_EQ(menuFiles.size(), 1u);
        if (!dirs.empty())
            g.directory = testsupport::readDesktopEntry(dirs[0]);
        if (!menuFiles.empty())
            g.menu = testsupport::readBytes(menuFiles[0]);
        for (const auto &file : filesIn(applications()))
            g.items.push_back(testsupport::readDesktopEntry(file));
        return g;
    }
};

// Compares the complete set of keys, so an extra line smuggled in through a value fails as surely
// as a missing one. Only the expected keys are sorted; the entry's values must already iterate in
// key order.
void expectOnlyKeys(const testsupport::ReadEntry &entry, std::vector<std::string> keys)
{
    EXPECT_EQ(entry.groups, std::vector<std::string>{"Desktop Entry"});
    EXPECT_TRUE(entry.badLines.empty());
    std::vector<std::string> found;
    for (const auto &[key, value] : entry.values)
        found.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(found, keys);
}

// If the line cannot be parsed, the empty list makes the caller's comparison fail without touching
// an absent result.
std::vector<std::string> execOf(const testsupport::ReadEntry &entry)
{
    auto exec = testsupport::parseExec(entry.values.at("Exec"));
    EXPECT_TRUE(exec);
    return exec ? exec->arguments : std::vector<std::string>{};
}

} // namespace

TEST_F(ProgramGroups, AGroupIsASubmenuThatHoldsItsItems)
{
    // HELP.EXE is deliberately not created: an item is written even if its program does not exist.
    // VARNOLT.EXE is named as its own icon and has an image beside it, which is what the item must
    // show.
    file("C:\\FORMS/VARNOLT.EXE", std::string(elf));
    file("C:\\FORMS/VARNOLT.png", "png");
    file("C:\\FORMS/HELP.ICO", "ico");
    ASSERT_TRUE(session.execute("[CreateGroup(Varnolt Forms)]"
                                "[AddItem(C:\\FORMS/VARNOLT.EXE,Varnolt,C:\\FORMS/VARNOLT.EXE)]"
                                "[AddItem(C:\\FORMS/HELP.EXE,Varnolt Help,C:\\FORMS/HELP.ICO)]"));
    Group g = readGroup();
    expectOnlyKeys(g.directory, {"Type", "Name", "Icon"});
    EXPECT_EQ(g.directory.values["Type"], "Directory");
    EXPECT_EQ(g.directory.values["Name"], "Varnolt Forms");

    ASSERT_EQ(g.items.size(), 2u);
    // The items arrive in the order of their file names, which need not follow the displayed
    // names, so they are sorted before being addressed by index.
    std::sort(g.items.begin(), g.items.end(),
              [](const auto &a, const auto &b) { return a.values.at("Name") < b.values.at("Name"); });
    for (auto &entry : g.items) {
        expectOnlyKeys(entry, {"Type", "Name", "Exec", "Icon", "Categories"});
        EXPECT_EQ(entry.values["Type"], "Application");
        // The merged menu takes in exactly the items of the group's category.
        std::string category = entry.values["Categories"];
        // Categories is a list whose members end in a semicolon; the menu file names the category
        // without it.
        ASSERT_TRUE(category.ends_with(';'));
        category.pop_back();
        EXPECT_NE(g.menu.find("<Include>\n      <Category>" + category + "</Category>"), std::string::npos);
    }
    EXPECT_EQ(g.items[0].values["Name"], "Varnolt");
    EXPECT_EQ(execOf(g.items[0]), std::vector<std::string>{native("/FORMS/VARNOLT.EXE")});
    EXPECT_EQ(g.items[0].values["Icon"], native("/FORMS/VARNOLT.png"));
    EXPECT_EQ(g.items[1].values["Name"], "Varnolt Help");
    EXPECT_EQ(execOf(g.items[1]), std::vector<std::string>{native("/FORMS/HELP.EXE")});
    EXPECT_EQ(g.items[1].values["Icon"], native("/FORMS/HELP.ICO"));

    EXPECT_NE(g.menu.find("<Name>Applications</Name>"), std::string::npos);
    // Despite its name this holds the whole file name with its extension, which is how the menu
    // refers to the directory entry.
    const std::string stem = filesIn(directories())[0].filename().string();
    EXPECT_NE(g.menu.find("<Directory>" + stem + "</Directory>"), std::string::npos);
}

TEST_F(ProgramGroups, HostileNamesAndPathsStayInsideTheirValues)
{
    // The texts carry characters with a meaning in one of the formats passed through: commas and
    // brackets in DDE commands, line breaks in desktop entries, percent signs, quotes and dollar
    // signs in Exec lines. Each must come back unchanged as data.
    struct Case {
        std::string groupName, commandLine, description, iconPath;
    } cases[] = {
        {"Forms, Letters", "C:\\MY,DIR/A.EXE", "A, B", "C:\\MY,DIR/A.ICO"},
        {"(x)]", "C:\\V/)][AddItem(/bin/sh,x,y)]", ")][AddItem(/bin/sh,evil,x)]", "C:\\V/a(b).ICO"},
        {"two\nlines", "C:\\V\nExec=/bin/sh/A.EXE", "Name\nExec=/bin/sh\n[Desktop Action x]", "C:\\V/\nIcon=x"},
        {"100% %f", "C:\\100%/%f %u.EXE", "50% off %U", "C:\\%i.ICO"},
        {"\"q\" 'q'", "C:\\\"q\" 'q'/A.EXE", "say \"hi\" 'there'", "C:\\\"q\".ICO"},
        {"$HOME `id`", "C:\\$HOME/`id`;|&.EXE", "$(id) ; rm", "C:\\$x.ICO"},
        {" spaced ", "C:\\A B/C D.EXE", " lead", "C:\\A B/C D.ICO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        // The group names differ from case to case, so files left from the last one would add up
        // and break the check for a single group.
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove_all(dir / "config");
        ASSERT_TRUE(ProgramGroupsAvailable());
        ProgramGroupSession fresh;
        // The icon file has to exist, or the item would be written without an Icon key.
        file(c.iconPath, "icon");
        ASSERT_TRUE(fresh.execute(group(c.groupName) + item(c.commandLine, c.description, c.iconPath)));

        Group g = readGroup();
        expectOnlyKeys(g.directory, {"Type", "Name", "Icon"});
        EXPECT_EQ(testsupport::unescapeString(g.directory.values["Name"]), c.groupName);
        ASSERT_EQ(g.items.size(), 1u);
        const auto &entry = g.items[0];
        expectOnlyKeys(entry, {"Type", "Name", "Exec", "Icon", "Categories"});
        EXPECT_EQ(testsupport::unescapeString(entry.values.at("Name")), c.description);
        // One argument is expected even where the path has blanks: "C:\\A B/C D.EXE" is a single
        // program path, not a program with parameters.
        EXPECT_EQ(execOf(entry), std::vector<std::string>{NativePath(c.commandLine)});
        EXPECT_EQ(testsupport::unescapeString(entry.values.at("Icon")), NativePath(c.iconPath));
    }
}

TEST_F(ProgramGroups, GroupNamesNeverLeaveTheMenuFolders)
{
    // The names try parent folders, absolute paths and a leading dot; they must still be accepted
    // as names, only not used as paths.
    for (std::string name : {"../../escape", "a/b", "..", "/etc/passwd", "Forms/../../../x", ".hidden"}) {
        SCOPED_TRACE(name);
        ProgramGroupSession fresh;
        ASSERT_TRUE(fresh.execute(group(name) + item("C:\\V/A.EXE", "A/../../B", "C:\\V/A.EXE")));
    }
    // Walks the whole temporary directory, so a file that strayed outside the three menu folders
    // but stayed below it is found.
    for (const auto &file : testsupport::filesBelow(dir.path())) {
        SCOPED_TRACE(file.string());
        const auto folder = file.parent_path();
        EXPECT_TRUE(folder == applications() || folder == directories() || folder == menus());
        EXPECT_NE(file.filename().string().front(), '.');
    }
}

TEST_F(ProgramGroups, ItemsTakeProgramManagersDefaults)
{
    file("C:\\V/PROG.EXE", "MZ");
    file("C:\\V/PROG.PNG", "png");
    file("C:\\V/TWO.EXE", "#!/bin/sh");
    file("C:\\V/two.svg", "svg");
    // Command names match in any case. The first item leaves out its name and icon and the second
    // gives them empty; both must take the program's file name as the name and an image beside the
    // program as the icon. The image is found whatever the case of its name: TWO.EXE gets
    // "two.svg".
    ASSERT_TRUE(session.execute("[createGROUP(G)][additem(C:\\V/PROG.EXE)][AddItem(C:\\V/TWO.EXE,,)]"));
    Group g = readGroup();
    ASSERT_EQ(g.items.size(), 2u);
    std::sort(g.items.begin(), g.items.end(),
              [](const auto &a, const auto &b) { return a.values.at("Name") < b.values.at("Name"); });
    EXPECT_EQ(g.items[0].values["Name"], "PROG.EXE");
    EXPECT_EQ(g.items[0].values["Icon"], native("/V/PROG.PNG"));
    EXPECT_EQ(g.items[1].values["Name"], "TWO.EXE");
    EXPECT_EQ(g.items[1].values["Icon"], native("/V/two.svg"));
}

// No icon loader reads a program file, and the desktop rejects an Icon that
// names a folder or nothing.
TEST_F(ProgramGroups, AnItemShowsAnImageOrNoIcon)
{
    file("C:\\V/PROG", std::string(elf));
    file("C:\\V/PROG.PNG", "png");
    file("C:\\V/BARE", std::string(elf));
    file("C:\\V/PICTURE.ICO", "ico");
    std::filesystem::create_directories(native("/V/ICONS"));
    // No value in the last member means that the entry must have no Icon key at all, not an empty
    // one. An icon that is named but unusable does not fall back to the program's image: PROG has
    // one, yet the folder and the missing file show nothing.
    struct Case {
        const char *name;
        std::string program, icon;
        std::optional<std::string> shown;
    } cases[] = {
        {"the program, its image beside it", "C:\\V/PROG", "", native("/V/PROG.PNG")},
        {"the program named as its own icon", "C:\\V/PROG", "C:\\V/PROG", native("/V/PROG.PNG")},
        {"a program without an image", "C:\\V/BARE", "C:\\V/BARE", std::nullopt},
        {"an image file of its own", "C:\\V/BARE", "C:\\V/PICTURE.ICO", native("/V/PICTURE.ICO")},
        {"a folder", "C:\\V/PROG", "C:\\V/ICONS\\", std::nullopt},
        {"nothing there", "C:\\V/PROG", "C:\\V/MISSING.ICO", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the items are removed; the group is written again under the same name in each case.
        std::filesystem::remove_all(applications());
        ASSERT_TRUE(ProgramGroupsAvailable());
        ProgramGroupSession fresh;
        ASSERT_TRUE(fresh.execute(group("G") + item(c.program, "P", c.icon)));
        const auto items = filesIn(applications());
        ASSERT_EQ(items.size(), 1u);
        const testsupport::ReadEntry entry = testsupport::readDesktopEntry(items[0]);
        if (c.shown) {
            EXPECT_EQ(entry.values.at("Icon"), *c.shown);
        } else {
            expectOnlyKeys(entry, {"Type", "Name", "Exec", "Categories"});
        }
    }
}

TEST_F(ProgramGroups, WritingTheSameGroupAgainReplacesIt)
{
    const std::string commands = group("G") + item("C:\\V/A.EXE", "A", "C:\\V/A.EXE");
    ASSERT_TRUE(session.execute(commands));
    // A new session shows that the replacement rests on the files themselves and not on what the
    // first session remembers. Reading the group also checks that there is still one directory
    // entry and one menu.
    ProgramGroupSession again;
    ASSERT_TRUE(again.execute(commands));
    EXPECT_EQ(readGroup().items.size(), 1u);
}

TEST_F(ProgramGroups, CommandsThatCannotBeCarriedOutFail)
{
    // Commands are carried out in order and not undone: a group created before a failing command
    // stays. A text that is not well formed is rejected before its first command runs, so there
    // not even the group appears. The "\a" in the last path is a control character, not a folder
    // name.
    struct Case {
        std::string text;
        bool groupWritten;
    } cases[] = {
        {"[AddItem(C:\\V/A.EXE,A,C:\\V/A.EXE)]", false}, // no current group
        {"[CreateGroup()]", false},
        {"[CreateGroup(G)][AddItem(,A,B)]", true},
        {"[CreateGroup(G)][DeleteGroup(G)]", true},
        {"[CreateGroup(G)][AddItem(C:\\V/A.EXE", false}, // not well formed: nothing done
        {"[CreateGroup(G)][AddItem(C:\\V\a/A.EXE,A,B)]", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove_all(dir / "config");
        ASSERT_TRUE(ProgramGroupsAvailable());
        ProgramGroupSession fresh;
        EXPECT_FALSE(fresh.execute(c.text));
        EXPECT_TRUE(filesIn(applications()).empty());
        EXPECT_EQ(filesIn(directories()).size(), c.groupWritten ? 1u : 0u);
    }
}

// Does without the fixture, whose setup demands that the folders can be made. Here a plain file
// takes the place of each folder in turn, or of one of its parents.
TEST(ProgramGroupsAvailable, NotWhereAFolderCannotBeMade)
{
    for (std::string blocked :
         {"data", "data/applications", "data/desktop-directories", "config", "config/menus/applications-merged"}) {
        SCOPED_TRACE(blocked);
        testsupport::TempDir dir;
        DirectoryOverride data{Directory::Windows, dir / "data"};
        DirectoryOverride config{Directory::Configuration, dir / "config"};
        // The parents must exist before the blocking file can be written.
        std::filesystem::create_directories((dir / blocked).parent_path());
        dir.write(blocked, "a file where a folder belongs");
        EXPECT_FALSE(ProgramGroupsAvailable());
    }
}
