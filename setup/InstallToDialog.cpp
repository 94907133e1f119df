#include "setup/InstallToDialog.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/OneLineEdit.h"
#include "setup/CreateSubdirectories.h"

#include <QLineEdit>
#include <QValidator>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

using Kind = DialogControl::Kind;

constexpr DialogControl installToControls[] = {
    {Kind::DefaultButton, continueCommand, "Continue", 79, 101, 50, 14},
    {Kind::Button, exitCommand, "Exit", 139, 101, 50, 14},
    {Kind::Icon, noControlId, "Setup", 10, 6, 18, 20},
    {Kind::Text, 901, "The setup program will install the %s files to the following directory:", 42, 7, 185, 20},
    {Kind::Text, noControlId, "Path:", 48, 34, 20, 8},
    {Kind::Edit, destinationField, "", 69, 32, 146, 12},
    {Kind::Text, noControlId, "It is recommended that you use the default directory shown above.", 28, 57, 229, 10},
    {Kind::Text, 902, "Setup will also create a program group for Varnolt.", 28, 75, 230, 10},
};

enum class Creation {
    Created,
    MissingParent,
    ExistsOrDenied,
    Failed
};

// The DOS answers, from this system's: a missing or non-directory part of
// the path is "path not found"; existing, denied and read-only are the one
// "access denied".
Creation createDirectory(const std::string &path)
{
    if (::mkdir(path.c_str(), 0777) == 0)
        return Creation::Created;
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return Creation::MissingParent;
    case EEXIST:
    case EACCES:
    case EPERM:
    case EROFS:
        return Creation::ExistsOrDenied;
    default:
        return Creation::Failed;
    }
}

// What making it the current directory would have told, without changing
// the process's current directory.
bool couldBeMadeCurrent(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The field takes no more than the destination directory holds, counted in
// the bytes it is kept in, so what the user sees is what is installed to;
// and, as every field of one line, a paste only up to its first line break:
// a path copied with its line break would otherwise make a folder whose name
// ends in one.
class DestinationLimit : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &cursor) const override
    {
        platform::KeepFirstLineOfPaste(input, cursor);
        return std::size_t(input.toUtf8().size()) <= pathWidth ? Acceptable : Invalid;
    }
};

void limitDestinationField(SetupDialog &dialog)
{
    if (auto *edit = qobject_cast<QLineEdit *>(dialog.control(destinationField))) {
        edit->setMaxLength(int(pathWidth));
        edit->setValidator(new DestinationLimit(edit));
        // As an edit control at its limit does, a refused key beeps.
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { platform::MessageBeep(platform::Beep::Default); });
    }
}

std::string typedDestination(SetupDialog &dialog)
{
    auto *edit = qobject_cast<QLineEdit *>(dialog.control(destinationField));
    std::string text = edit ? edit->text().toStdString() : std::string();
    // A slash is this system's backslash; the root alone stays whole.
    if (text.ends_with('\\') || (text.size() > 1 && text.ends_with('/')))
        text.pop_back();
    return text;
}

void acceptDestination(SetupDialog &dialog)
{
    SetupRun &run = dialog.run();
    run.settings.destinationDirectory = typedDestination(dialog);
    std::string path = platform::NativePath(run.settings.destinationDirectory);
    // A path without a drive or a root would name a place below whatever
    // folder the installer was started from; it is refused as a path that
    // does not exist.
    const Creation creation = path.starts_with('/') ? createDirectory(path) : Creation::MissingParent;

    switch (creation) {
    case Creation::Created:
        createSubdirectories(run);
        dialog.endDialog(0);
        return;
    case Creation::MissingParent:
        platform::MessageBox(&dialog,
                             "The path you have specified does not exist. Please check the directory "
                             "listed and enter a valid path.",
                             "No such directory", platform::Icon::None);
        return;
    case Creation::ExistsOrDenied:
        if (couldBeMadeCurrent(path)) {
            createSubdirectories(run);
            dialog.endDialog(0);
            return;
        }
        platform::MessageBox(&dialog,
                             "You may not create the specified directory. \nIf you are installing to a "
                             "floppy, make sure that it is not write protected. If you are installing to "
                             "a network, make sure you have full rights in the specified directory",
                             "Access Denied", platform::Icon::None);
        return;
    case Creation::Failed:
        return;
    }
}

} // namespace

const DialogTemplate DLG_INSTALLTO = {"DLG_INSTALLTO", 74, 79, 263, 124, "Destination Directory", installToControls};

bool INSTALLTODLGPROC(SetupDialog &dialog, DialogMessage message, int id)
{
    switch (message) {
    case DialogMessage::InitDialog:
        centerOverMainWindow(dialog);
        formatWithProductName(dialog, 901);
        limitDestinationField(dialog);
        dialog.setItemText(destinationField, dialog.run().settings.destinationDirectory);
        return true;
    case DialogMessage::Command:
        if (id == continueCommand) {
            acceptDestination(dialog);
            return true;
        }
        if (id == exitCommand) {
            exitIfConfirmed(dialog);
            return true;
        }
        return false;
    case DialogMessage::Paint:
        break;
    }
    return false;
}

} // namespace setup
