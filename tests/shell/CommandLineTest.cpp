/*
 * Checks, from a table of cases, which command-line arguments are taken as files and how each
 * becomes an absolute path under the given folder.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, NamesFilesAndLeavesOptionsAndTheirValuesOut)
{
    // In the options case, -geometry and --style each use up the argument after them, while
    // -style=windows carries its value itself, so a.att alone is left.
    const struct {
        const char *name;
        std::vector<const char *> arguments;
        std::vector<std::string> files;
    } cases[] = {
        {"nothing", {}, {}},
        {"one relative, one absolute", {"form.att", "/mail/b.dat"}, {"/home/u/form.att", "/mail/b.dat"}},
        {"Qt's options with their values",
         {"-geometry", "300x200+0+0", "-reverse", "--style", "fusion", "-style=windows", "a.att"},
         {"/home/u/a.att"}},
        {"an option Qt does not know takes no value", {"-x", "b.att"}, {"/home/u/b.att"}},
        {"after -- everything is a name", {"--", "-geometry", "c.att"}, {"/home/u/-geometry", "/home/u/c.att"}},
        {"a file URL", {"file:///mail/with%20blank.att"}, {"/mail/with blank.att"}},
        {"dots are resolved", {"../v/./d.att"}, {"/home/v/d.att"}},
        {"an empty argument names nothing", {""}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shell::FilesNamed(c.arguments, "/home/u"), c.files) << c.name;
}

} // namespace
