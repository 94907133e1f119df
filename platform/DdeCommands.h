#pragma once
// The text of DDE execute commands, as Program Manager reads it:
// "[Name(argument,argument,...)]" one after another, commas separating the
// arguments. An argument may also be enclosed in double quotes, a doubled
// quote inside standing for one; so quoted, it may hold commas, brackets
// and parentheses. Unquoted arguments are taken as they stand.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DdeCommand {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(const DdeCommand &) const = default;
};

// The commands of `text`, which ends at its first zero byte if it has one.
// Blanks and line breaks between commands are skipped. Nothing where the
// text is not a sequence of well-formed commands.
std::optional<std::vector<DdeCommand>> ParseDdeCommands(std::string_view text);

// `argument` as it is written into a command: unchanged where Program
// Manager would read it back as it is, else quoted.
std::string DdeCommandArgument(std::string_view argument);

} // namespace platform
