/*
 * Picks the file names out of the command line in one pass. FilesNamed sorts each argument into
 * option, option value or file; TakesValue decides whether an option swallows its successor, and
 * FullPath turns what remains into a full path.
 */
#include "shell/CommandLine.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace shell {
namespace {

// Qt's and X11's options that are followed by a value, without their dashes.
constexpr std::array<std::string_view, 27> OptionsWithValue{
    "style",
    "stylesheet",
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qmljsdebugger",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "geometry",
    "font",
    "fn",
    "background",
    "bg",
    "foreground",
    "fg",
    "button",
    "btn",
    "name",
    "title",
    "visual",
    "ncols",
    "im",
    "inputstyle",
};

bool TakesValue(std::string_view option)
{
    // The caller passes only text that starts with '-', so there is always a dash to remove. Both
    // "-style" and "--style" become "style".
    option.remove_prefix(option.starts_with("--") ? 2 : 1);
    if (option.find('=') != std::string_view::npos)
        return false; // -style=windows carries its value
    return std::find(OptionsWithValue.begin(), OptionsWithValue.end(), option) != OptionsWithValue.end();
}

std::string FullPath(std::string_view argument, const std::filesystem::path &folder)
{
    std::filesystem::path path(argument);
    if (argument.starts_with("file:")) {
        const QUrl url(QString::fromUtf8(argument.data(), qsizetype(argument.size())));
        if (url.isLocalFile())
            path = url.toLocalFile().toStdString();
    }
    // Normalizing works on the text alone, without touching the disk: "../a.att" against "/home/u"
    // gives "/home/a.att".
    return (path.is_absolute() ? path : folder / path).lexically_normal().string();
}

} // namespace

std::vector<std::string> FilesNamed(std::span<const char *const> arguments, const std::filesystem::path &folder)
{
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument.starts_with('-')) {
            // Skips the value too, so in "-title x.att b.att" only b.att counts as a file. An
            // option at the very end just ends the loop.
            if (TakesValue(argument))
                ++i;
        } else if (!argument.empty()) {
            files.push_back(FullPath(argument, folder));
        }
    }
    return files;
}

} // namespace shell
