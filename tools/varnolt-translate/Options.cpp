/*
 * Reads the arguments once from left to right into the options, then checks the combinations. As
 * those checks wait for the end of the pass, options may come in any order. The first bad argument
 * or --help ends the parse at once, so whichever comes first decides the result. A repeated value
 * option replaces the earlier value, while inputs add up.
 */
#include "tools/varnolt-translate/Options.h"

#include <string_view>

namespace {

// Starts from a fresh result, so options read before the problem are dropped.
ParsedCommandLine Wrong(std::string problem)
{
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Wrong;
    parsed.problem = std::move(problem);
    return parsed;
}

// Empty names are kept: "a,,b" gives "a", "" and "b", and an empty list gives one empty name.
std::vector<std::string> Names(std::string_view list)
{
    std::vector<std::string> names;
    for (;;) {
        const std::size_t comma = list.find(',');
        names.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos)
            return names;
        list.remove_prefix(comma + 1);
    }
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, char **argv)
{
    ParsedCommandLine parsed;
    Options &o = parsed.options;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Nothing means another option; an empty string means the option came without a value, as
        // in "--charset=".
        const auto value = [&](std::string_view option) -> std::optional<std::string> {
            if (arg.substr(0, option.size()) != option)
                return std::nullopt;
            return std::string(arg.substr(option.size()));
        };
        // The size test comes before front(), which must not be called on an empty argument. After
        // "--", "--mail" is a file name, but "-" still means standard input.
        if (!options || arg == "-" || arg.size() < 2 || arg.front() != '-') {
            if (arg == "-")
                o.inputs.push_back({"standard input", "", true});
            else if (arg.empty()) // no file has that name; it is not standard input either
                o.inputs.push_back({"''", "", false});
            else
                o.inputs.push_back({std::string(arg), std::string(arg)});
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--help") {
            parsed.action = ParsedCommandLine::Help;
            return parsed;
        } else if (arg == "--no-limit") {
            o.limit = Limit::None;
        } else if (arg == "--mail") {
            o.kind = InputKind::Mail;
        } else if (const auto format = value("--format=")) {
            if (*format == "csv")
                o.format = RecordFormat::Csv;
            else if (*format == "tsv")
                o.format = RecordFormat::Tsv;
            else if (*format == "json")
                o.format = RecordFormat::Json;
            else
                return Wrong("unknown format '" + *format + "' (csv, tsv or json)");
        } else if (const auto charset = value("--charset=")) {
            if (charset->empty())
                return Wrong("--charset needs a character set name");
            o.charset = *charset;
        } else if (const auto columns = value("--columns=")) {
            o.columns = Names(*columns);
        } else {
            return Wrong("unknown option '" + std::string(arg) + "'");
        }
    }
    if (!o.format && o.charset)
        return Wrong("--charset works only with --format");
    // `*o.format` is read only once a format is known to be set.
    if (o.columns && (!o.format || *o.format == RecordFormat::Json))
        return Wrong("--columns works only with --format=csv or --format=tsv");
    if (o.format && o.limit == Limit::None)
        return Wrong("--no-limit and --format cannot be combined: --format has no limit");
    // Reached only by a parse that will run: a Help result may still have no inputs.
    if (o.inputs.empty())
        o.inputs.push_back({"standard input", "", true});
    return parsed;
}
