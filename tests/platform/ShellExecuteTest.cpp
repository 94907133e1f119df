/*
 * Checks which program ShellExecute would start, and with which arguments, by reading the recorder
 * instead of running anything. Results above 32 mean success, as in the Windows call; lower ones
 * are error codes.
 */
#include "platform/ShellExecute.h"

#include "platform/Directories.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using testhook::DirectoryOverride;

namespace {

// The Windows directory is moved into the temporary one, so that paths to Notepad can be formed
// without a real installation.
class ShellExecuteTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    DirectoryOverride windows{Directory::Windows, dir / "windows"};
    testhook::ShellExecuteRecorder recorder;

    int run(const std::string &file, std::optional<std::string_view> parameters,
            std::optional<std::string_view> directory = std::nullopt)
    {
        return ShellExecute(nullptr, std::nullopt, file, parameters, directory, SW_SHOWNORMAL);
    }
};

} // namespace

TEST_F(ShellExecuteTest, NotepadInTheWindowsDirectoryIsTheDesktopsViewer)
{
    const std::string windowsDir = (dir / "windows").string();
    // The program's name is matched in any case and a doubled slash does not matter. The recorder
    // is cleared for each spelling, since starts would otherwise add up.
    for (std::string notepad :
         {windowsDir + "/NOTEPAD.EXE", windowsDir + "/notepad.exe", windowsDir + "//NOTEPAD.EXE"}) {
        SCOPED_TRACE(notepad);
        recorder.started.clear();
        EXPECT_GT(run(notepad, "/home/u/My Forms/READ ME.TXT"), 32);
        ASSERT_EQ(recorder.started.size(), 1u);
        EXPECT_EQ(recorder.started[0].program, "xdg-open");
        EXPECT_EQ(recorder.started[0].arguments, std::vector<std::string>{"/home/u/My Forms/READ ME.TXT"});
    }
}

TEST_F(ShellExecuteTest, WhatCannotBeStartedIsNot)
{
    const std::string windowsDir = (dir / "windows").string();
    // This file exists but is not executable, which sets denied access apart from a file not
    // found. Notepad outside the Windows directory gets no special treatment, and inside it still
    // needs a document to open.
    auto plain = dir.write("README.TXT", "text");
    struct Case {
        std::string file;
        std::optional<std::string_view> parameters;
        int expected;
    } cases[] = {
        {(dir / "elsewhere" / "NOTEPAD.EXE").string(), "/x/README.TXT", SE_ERR_FNF},
        {windowsDir + "/NOTEPAD.EXE", std::nullopt, SE_ERR_NOASSOC},
        {(dir / "VARNOLT.EXE").string(), std::nullopt, SE_ERR_FNF},
        {plain.string(), std::nullopt, SE_ERR_ACCESSDENIED},
        {dir.path().string(), std::nullopt, SE_ERR_FNF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(run(c.file, c.parameters), c.expected);
    }
    EXPECT_TRUE(recorder.started.empty());
}

TEST_F(ShellExecuteTest, AProgramGetsItsParameterAsOneArgumentWithoutAShell)
{
    auto program = dir.write("tool", "#!/bin/sh\n");
    // Without the execute permission the call would end in denied access, as for the plain file
    // above.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_GT(run(program.string(), "a b; rm -rf $HOME `id`", "/tmp"), 32);
    ASSERT_EQ(recorder.started.size(), 1u);
    EXPECT_EQ(recorder.started[0].program, program.string());
    // The blanks, semicolon, dollar sign and backquotes must arrive untouched in one argument; a
    // shell would split or expand them.
    EXPECT_EQ(recorder.started[0].arguments, std::vector<std::string>{"a b; rm -rf $HOME `id`"});
    EXPECT_EQ(recorder.started[0].directory, "/tmp");
}
