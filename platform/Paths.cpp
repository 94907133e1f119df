/*
 * Turns a DOS-style path into a native one, putting the home directory in place of a drive or
 * tilde prefix.
 */
#include "platform/Paths.h"

#include "platform/Directories.h"

#include <algorithm>

namespace platform {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

std::string NativePath(std::string_view dosPath)
{
    std::string path(dosPath);
    std::replace(path.begin(), path.end(), '\\', '/');

    std::string_view rest;
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':')
        rest = std::string_view(path).substr(2);
    else if (path == "~" || path.starts_with("~/"))
        rest = std::string_view(path).substr(1);
    else
        return path;

    std::string home = DirectoryPath(Directory::Home).string();
    if (rest.empty())
        return home;
    // Joins the two with one slash: with home "/home/u", "C:VARNOLT" gives "/home/u/VARNOLT"; with
    // home "/", "C:\A" gives "/A", not "//A".
    if (rest.front() != '/' && home != "/")
        home += '/';
    else if (rest.front() == '/' && home == "/")
        home.clear();
    return home + std::string(rest);
}

} // namespace platform
