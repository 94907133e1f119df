#include "setup/SettingsFile.h"

#include "platform/OpenWithoutWaiting.h"
#include "platform/ProfileString.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace setup {

std::string settingsValue(const std::string &settingsPath, std::string_view section, std::string_view key,
                          std::string_view fallback, std::size_t room)
{
    std::string value;
    platform::GetPrivateProfileString(section, key, fallback, value, room, settingsPath);
    // A zero byte ends a value as it ends a Windows buffer.
    value.resize(std::min(value.size(), value.find('\0')));
    return value;
}

std::vector<std::string> settingsKeys(const std::string &settingsPath, std::string_view section, std::size_t room)
{
    // A list cut at the room would leave the script's later entries out and
    // end in a cut name, another file: the room grows until the list fits
    // (a cut list is room - 2 long).
    std::string list;
    while (platform::GetPrivateProfileString(section, std::nullopt, "", list, room, settingsPath) + 2 == room)
        room *= 2;

    std::vector<std::string> keys;
    std::string_view rest = list;
    while (!rest.empty()) {
        std::size_t end = rest.find('\0');
        if (end == 0)
            break; // an empty name ends the list, as the zero byte after the last one does
        keys.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return keys;
}

int openSettingsForWriting(const std::string &settingsPath)
{
    // A named pipe without a reader fails at once rather than waiting for one.
    // The folder is the installer's, perhaps one others may write to: a link
    // left there in the file's place would have the script written over
    // whatever file of the user's it names.
    return platform::OpenWithoutWaiting(settingsPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
}

void discardSettingsFile(const std::string &settingsPath)
{
    const int fd = openSettingsForWriting(settingsPath);
    if (fd < 0)
        return;
    ::close(fd);
    std::remove(settingsPath.c_str());
}

} // namespace setup
