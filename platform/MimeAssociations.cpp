/*
 * Binds a file extension to a program by writing a MIME package where one is needed, then a
 * desktop entry, then a default-application line. RegisterExtension stops with false at the first
 * write that fails and leaves what was already written in place. With MimeUpdate::Later the
 * default line goes into a list shared by the whole process, and the database rebuild is put off
 * too; one UpdateExtensionTypes call after the last registration does both.
 */
#include "platform/MimeAssociations.h"

#include "platform/AsciiCase.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopEntry.h"
#include "platform/Directories.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/ProgramIcon.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <system_error>

namespace platform {
namespace {

// The extension becomes part of file names, a glob and XML text, so '/', '.', '<', quotes and
// blanks are refused here, and so is an empty extension.
bool acceptable(std::string_view extension)
{
    if (extension.empty())
        return false;
    for (char c : extension) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                        || c == '+' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string programOf(std::string_view command)
{
    std::size_t caret = command.rfind('^');
    if (caret == std::string_view::npos)
        return std::string(command);
    // Searching backwards from the last '^' keeps blanks inside the path: "C:\MY FORMS\A.EXE
    // ^.att" is cut at the blank before "^.att" and gives "C:\MY FORMS\A.EXE". Whatever follows
    // the document word is dropped with it.
    std::size_t blank = command.rfind(' ', caret);
    if (blank == std::string_view::npos)
        return std::string(command);
    std::string_view program = command.substr(0, blank);
    while (!program.empty() && program.back() == ' ')
        program.remove_suffix(1);
    return std::string(program);
}

std::string fileNameOf(const std::string &path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the extension, checked above, enters the XML.
std::string mimePackage(const std::string &type, const std::string &ext)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\""
           + type
           + "\">\n"
             "    <comment>"
           + ext
           + " document</comment>\n"
             "    <glob pattern=\"*."
           + ext
           + "\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n";
}

// The default applications of the types registered with MimeUpdate::Later,
// written to mimeapps.list together by UpdateExtensionTypes.
ProfileEntries &pendingDefaults()
{
    static ProfileEntries pending;
    return pending;
}

std::filesystem::path mimeappsList()
{
    const std::filesystem::path configuration = DirectoryPath(Directory::Configuration);
    std::error_code error;
    std::filesystem::create_directories(configuration, error);
    return configuration / "mimeapps.list";
}

void updateMimeDatabase(const std::filesystem::path &mimeFolder)
{
    // Without the tool the rebuild is skipped silently, and callers are not told; where it exists,
    // execute waits until it has finished.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        return;
    QProcess::execute(tool, {QString::fromStdString(mimeFolder.string())});
}

// The type the desktop's shared-mime-info database already gives "*.ext"
// (text/plain for txt), other than the one registered here for it.
std::optional<std::string> knownMimeType(const std::string &ext)
{
    const QString own = QString::fromStdString(ExtensionMimeType(ext));
    // The lookup goes by name alone, so "file.txt" need not exist. Skipping our own type keeps a
    // second registration of an extension from taking the first one's type for the desktop's.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QString::fromStdString("file." + ext));
    for (const QMimeType &type : types)
        if (type.name() != own)
            return type.name().toStdString();
    return std::nullopt;
}

// A type of our own for "*.ext", whose glob the desktop then knows.
bool writeOwnMimeType(const std::filesystem::path &data, const std::string &stem, const std::string &type,
                      const std::string &ext, MimeUpdate update)
{
    const std::filesystem::path packages = data / "mime" / "packages";
    std::error_code error;
    std::filesystem::create_directories(packages, error);
    // A folder that could not be created above shows up here as a failed write.
    if (!WriteFileAtomically((packages / (stem + ".xml")).string(), mimePackage(type, ext), nullptr))
        return false;
    if (update == MimeUpdate::Now)
        updateMimeDatabase(data / "mime");
    return true;
}

// One of our types left by an earlier registration would tie with the
// desktop's own glob.
void removeOwnMimeType(const std::filesystem::path &data, const std::string &stem, MimeUpdate update)
{
    std::error_code error;
    // remove is true only where a file was really deleted, so the slow rebuild is not run for
    // nothing.
    if (std::filesystem::remove(data / "mime" / "packages" / (stem + ".xml"), error) && update == MimeUpdate::Now)
        updateMimeDatabase(data / "mime");
}

} // namespace

std::string ExtensionMimeType(std::string_view extension)
{
    // Lowering the case gives "ATT" and "att" the same type, application/x-extension-att.
    return "application/x-extension-" + AsciiLowered(extension);
}

bool UpdateExtensionTypes()
{
    ProfileEntries defaults;
    // The swap empties the shared list before the write, so no entry is written by two calls;
    // entries whose write fails are not queued again.
    defaults.swap(pendingDefaults());
    const std::vector<bool> written = WritePrivateProfileStrings("Default Applications", defaults, mimeappsList());
    // Runs even where the write above failed, since packages may have been added or removed; its
    // outcome does not enter the result.
    updateMimeDatabase(DirectoryPath(Directory::Windows) / "mime");
    return std::find(written.begin(), written.end(), false) == written.end();
}

bool RegisterExtension(std::string_view extension, std::string_view command, MimeUpdate update)
{
    if (!acceptable(extension))
        return false;
    const std::string ext = AsciiLowered(extension);
    const std::string program = NativePath(programOf(command));
    // "%f" is the desktop entry code for the one file being opened. A program that gives no Exec
    // value is refused here, before anything is written.
    std::optional<std::string> exec = DesktopEntryExec({program}, "%f");
    if (program.empty() || !exec)
        return false;

    const std::filesystem::path data = DirectoryPath(Directory::Windows);
    const std::filesystem::path applications = data / "applications";
    std::error_code error;
    std::filesystem::create_directories(applications, error);

    // The package and the desktop entry share this stem, so registering an extension again
    // replaces its earlier files.
    const std::string stem = "win-ini-extension-" + ext;
    const std::optional<std::string> known = knownMimeType(ext);
    // For "TXT" known to the desktop as text/plain, that type is used and our package removed; for
    // an unknown "ATT" the type is application/x-extension-att and its package must be written
    // first.
    const std::string type = known.value_or(ExtensionMimeType(extension));
    if (known)
        removeOwnMimeType(data, stem, update);
    else if (!writeOwnMimeType(data, stem, type, ext, update))
        return false;

    const std::string desktopFile = stem + ".desktop";
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Type", "Application"}, {"Name", DesktopEntryValue(fileNameOf(program))}, {"Exec", *exec}};
    if (const std::optional<std::string> image = DesktopIconPath(program))
        keys.emplace_back("Icon", DesktopEntryValue(*image));
    keys.emplace_back("MimeType", type + ";");
    keys.emplace_back("NoDisplay", "true");
    if (!WriteDesktopEntry(applications / desktopFile, keys))
        return false;

    if (update == MimeUpdate::Later) {
        // Only the default line still waits at this point, so true says nothing yet about
        // mimeapps.list.
        pendingDefaults().emplace_back(type, desktopFile + ";");
        return true;
    }
    return WritePrivateProfileString("Default Applications", type, desktopFile + ";", mimeappsList());
}

} // namespace platform
