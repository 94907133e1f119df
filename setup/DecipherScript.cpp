#include "setup/DecipherScript.h"

#include "platform/MessageBox.h"
#include "platform/OpenWithoutWaiting.h"
#include "setup/ScriptCipher.h"
#include "setup/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace setup {
namespace {

using platform::Icon;
using platform::Notice;

constexpr Notice scriptMissing{"Could not locate/open file TARN.XET.", "Setup File Missing", Icon::Exclamation};
constexpr Notice settingsNotCreated{
    "Could not create SETUP file.  Recommend you exit and restart Windows, then try again.",
    "Setup File Could Not Be Created", Icon::Exclamation};
constexpr Notice scriptCorrupted{"Error processing file TARN.XET - this file may be corrupted.\r\n\r\n"
                                 "Please make sure you have this file in your 'install' directory.",
                                 "File May Be Corrupted", Icon::Exclamation};
constexpr Notice accessFailed{"Error accessing file TARN.XET and/or creating SETUP file.\n"
                              "Recommend you exit and restart Windows, then try again.",
                              "Setup File Could Not Be Created", Icon::Exclamation};
// The product name is not known yet, hence "This application".
constexpr Notice notInstalled{"This application has not been properly installed.\n"
                              " You may need to run Setup again in its entirety for proper operation.",
                              "Setup", Icon::Information};

constexpr int exitBeforeWindow = 1;

void closeIfOpen(std::FILE *file)
{
    if (file)
        std::fclose(file);
}

int fail(const Notice &notice, const SetupPaths &paths, std::FILE *script, std::FILE *settings)
{
    platform::Report(nullptr, notice);
    closeIfOpen(script);
    closeIfOpen(settings);
    platform::Report(nullptr, notInstalled);
    discardSettingsFile(paths.settingsPath);
    return exitBeforeWindow;
}

// A named pipe or a device in the place of either file would keep the
// installer waiting for its other end before it shows anything: the opens
// do not wait, and the script is read only from what has an end (a folder
// fails at its first read, as it did).
std::FILE *openScript(const std::string &path)
{
    const int fd = platform::OpenWithoutWaiting(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        ::close(fd);
        return nullptr;
    }
    std::FILE *file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

std::FILE *createSettings(const std::string &path)
{
    const int fd = openSettingsForWriting(path);
    if (fd < 0)
        return nullptr;
    std::FILE *file = ::fdopen(fd, "wb");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

int decipherScript(const SetupPaths &paths)
{
    std::FILE *script = openScript(paths.scriptPath);
    if (!script)
        return fail(scriptMissing, paths, nullptr, nullptr);
    std::FILE *settings = createSettings(paths.settingsPath);
    if (!settings)
        return fail(settingsNotCreated, paths, script, nullptr);

    ScriptKeystream keystream;
    while (!std::ferror(script) && !std::ferror(settings)) {
        int c = std::fgetc(script);
        if (c == EOF)
            break;
        auto plain = static_cast<unsigned char>(c ^ keystream.next());
        // Text mode, as on the installer's first platform.
        if (plain == '\n')
            std::fputc('\r', settings);
        std::fputc(plain, settings);
        if (plain >= 128)
            return fail(scriptCorrupted, paths, script, settings);
    }

    bool failed = std::ferror(script) || std::ferror(settings);
    std::fclose(script);
    // Buffered bytes reach the disk only here; a full disk shows no sooner.
    failed = std::fclose(settings) != 0 || failed;
    if (failed)
        return fail(accessFailed, paths, nullptr, nullptr);
    return 0;
}

} // namespace setup
