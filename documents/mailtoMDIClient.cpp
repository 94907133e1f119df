#include "documents/mailtoMDIClient.h"

#include "documents/APXPrintOut.h"
#include "documents/DocumentNotices.h"
#include "framework/TDropFilesArgs.h"
#include "documents/mailtoMDIChild.h"
#include "editor/AppFields.h"
#include "editor/TextStore.h"
#include "editor/mailtoEditFile.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/TPrinter.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

#include <QBrush>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>

#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

// clang-format off
DEFINE_RESPONSE_TABLE(mailtoMDIClient, TMDIClient,
    EvCommand(CM_FILENEW, &mailtoMDIClient::FileNew),
    EvCommand(CM_FILEOPENTRANSLATE, &mailtoMDIClient::FileOpenTranslate),
    EvCommand(CM_FILEOPENVIEW, &mailtoMDIClient::FileOpenView),
    EvCommand(CM_FILEPRINT, &mailtoMDIClient::FilePrint),
    EvCommand(CM_FILEPRINTERSETUP, &mailtoMDIClient::FilePrintSetup),
    EvCommandEnable(CM_FILEPRINT, &mailtoMDIClient::EnableFilePrint),
    EvCommandEnable(CM_FILEPRINTERSETUP, &mailtoMDIClient::EnableFilePrint),
    EvCommand(CM_FILECLOSE, &mailtoMDIClient::FileClose),
    EvCommandEnable(CM_FILECLOSE, &mailtoMDIClient::EnableFileClose))
// clang-format on

namespace {

using platform::Report;

enum class SizeTest {
    CannotOpen,
    TooLarge,
    Passed
};

// Opens the file only to learn that it is there and how big it is; the
// editor reads it through a handle of its own.
SizeTest TestFileSize(const std::string &path)
{
    // Without O_NONBLOCK a named pipe would hold the program until some
    // other program opened it for writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SizeTest::CannotOpen;
    struct stat st { };
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    // A directory or a device opens for reading here, but holds no document.
    if (!regular)
        return SizeTest::CannotOpen;
    return st.st_size > documents::MaxDocumentFileSize ? SizeTest::TooLarge : SizeTest::Passed;
}

// Raises the application's count of print jobs for as long as it lives, and
// lowers it on every way out, so the editor never stays in its printing ways.
class PrintingUnderway {
public:
    PrintingUnderway() { ++AppFields().PrintingDepth; }
    ~PrintingUnderway() { --AppFields().PrintingDepth; }
    PrintingUnderway(const PrintingUnderway &) = delete;
    PrintingUnderway &operator=(const PrintingUnderway &) = delete;
};

} // namespace

mailtoMDIClient::mailtoMDIClient(QWidget *parent) : TMDIClient(parent) { setBackground(QBrush(QColor(192, 192, 192))); }

mailtoMDIClient::~mailtoMDIClient()
{
    // The windows go first; their stores are released after them.
    for (TMDIChild *child : findChildren<TMDIChild *>())
        delete child;
}

bool mailtoMDIClient::SetupWindow()
{
    if (!TMDIClient::SetupWindow())
        return false;
    TOpenSaveDialog::TData &settings = AppFields().FileDialogSettings;
    settings.Flags = TOpenSaveDialog::FileMustExist | TOpenSaveDialog::PathMustExist | TOpenSaveDialog::HideReadOnly
                     | TOpenSaveDialog::OverwritePrompt;
    settings.Filter = std::string(documents::DocumentFilter);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    return true;
}

mailtoEditFile *mailtoMDIClient::MakeEditor(const std::string &fileName, const TextStore &store)
{
    return new mailtoEditFile(nullptr, 0, {}, QRect(), fileName, &store);
}

bool mailtoMDIClient::MakeDocument(const std::string &title, const std::string &fileName)
{
    const TMDIChild *active = GetActiveMDIChild();
    const bool maximized = active && active->isMaximized();
    bool created = false;
    try {
        stores_.push_back(std::make_unique<TextStore>());
        std::unique_ptr<mailtoEditFile> made(MakeEditor(fileName, *stores_.back()));
        auto *child = new mailtoMDIChild(*this, title, made.get());
        mailtoEditFile *editor = made.release(); // the window owns it now
        child->SetIcon(resources::LoadIcon(documents::DocumentIconId), documents::DocumentIconId);
        editor->viewport()->installEventFilter(this);
        created = CreateChild(child, maximized);
    } catch (const std::bad_alloc &) {
        created = false;
    }
    if (!created)
        Report(this, documents::CannotCreateChild);
    return created;
}

void mailtoMDIClient::FileNew()
{
    // The number stays used even when no window comes of it.
    const std::string title = std::to_string(NextDocumentNumber);
    ++NextDocumentNumber;
    MakeDocument(title, {});
}

bool mailtoMDIClient::OpenDocumentFile(const std::optional<std::string> &path)
{
    TOpenSaveDialog::TData &settings = AppFields().FileDialogSettings;
    // The whole path, however long: a shortened one would name another file.
    if (path)
        settings.FileName = *path;
    const std::string fileName = settings.FileName;
    switch (TestFileSize(fileName)) {
    case SizeTest::CannotOpen:
        Report(this, documents::FileAccessError);
        return false;
    case SizeTest::TooLarge:
        Report(this, documents::FileTooLarge);
        return false;
    case SizeTest::Passed:
        break;
    }
    return MakeDocument({}, fileName);
}

bool mailtoMDIClient::OpenChosenFile(const std::string &title)
{
    TOpenSaveDialog::TData &settings = AppFields().FileDialogSettings;
    settings.FileName.clear();
    settings.FilterIndex = 0; // the first file type, whatever was chosen last time
    if (!TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Open, this, title, settings))
        return false;
    return OpenDocumentFile();
}

void mailtoMDIClient::FileOpenView() { OpenChosenFile("Open and View"); }

void mailtoMDIClient::FileOpenTranslate()
{
    if (!OpenChosenFile("Open and Translate"))
        return;
    TMDIChild *child = GetActiveMDIChild();
    if (!child) {
        Report(this, documents::NoActiveChild);
        return;
    }
    auto *editor = dynamic_cast<mailtoEditFile *>(child->GetClientWindow());
    if (!editor) {
        Report(this, documents::NoClientAfterOpen);
        return;
    }
    // Sent to the frame, the command starts at the window with the keyboard
    // focus; while another program is active that is none, and the command
    // would be lost, so it then starts at the new editor itself.
    TWindow *frame = TWindow::FromWidget(window());
    if (frame && frame != this && &frame->GetCommandTarget() == editor)
        frame->SendCommand(CM_EDITTRANSLATEALL);
    else
        RouteCommand(*editor, CM_EDITTRANSLATEALL);
}

void mailtoMDIClient::FileClose()
{
    TMDIChild *child = GetActiveMDIChild();
    if (!child)
        return;
    auto *editor = dynamic_cast<mailtoEditFile *>(child->GetClientWindow());
    if (!editor) {
        Report(this, documents::NoClientOnClose);
        return;
    }
    if (!editor->IsModified()) {
        child->Destroy();
        return;
    }
    const std::string title = child->GetWindowTitle();
    if (title.empty())
        Report(this, documents::NoChildTitle);
    const platform::Answer answer =
        platform::MessageBox(this, title + std::string(documents::CloseQuestionTail), documents::CloseQuestionCaption,
                             platform::Icon::Question, platform::Buttons::YesNoCancel);
    switch (answer) {
    case platform::Answer::Yes:
        editor->Save(); // the window stays open whatever comes of it
        break;
    case platform::Answer::No:
        child->Destroy();
        break;
    default:
        break;
    }
}

void mailtoMDIClient::EnableFileClose(TCommandEnabler &ce) { ce.Enable(GetActiveMDIChild() != nullptr); }

bool mailtoMDIClient::TakeFileDrag(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (TDropFilesArgs::FromMimeData(drag->mimeData()).paths.empty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        TDropFilesArgs args = TDropFilesArgs::FromMimeData(drop->mimeData());
        if (args.paths.empty())
            return false;
        drop->acceptProposedAction();
        // The frame opens dropped files, wherever on it they land.
        if (TWindow *parent = GetParentWindow())
            RouteEvent(*parent, args);
        return true;
    }
    default:
        return false;
    }
}

void mailtoMDIClient::dragEnterEvent(QDragEnterEvent *event)
{
    if (!TakeFileDrag(event))
        TMDIClient::dragEnterEvent(event);
}

void mailtoMDIClient::dragMoveEvent(QDragMoveEvent *event)
{
    if (!TakeFileDrag(event))
        TMDIClient::dragMoveEvent(event);
}

void mailtoMDIClient::dropEvent(QDropEvent *event)
{
    if (!TakeFileDrag(event))
        TMDIClient::dropEvent(event);
}

bool mailtoMDIClient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != viewport() && TakeFileDrag(event))
        return true;
    return TMDIClient::eventFilter(watched, event);
}

namespace {

TPrinter &MadeAppPrinter()
{
    TPrinter *&printer = AppFields().AppPrinter;
    if (!printer)
        printer = new TPrinter;
    return *printer;
}

} // namespace

void mailtoMDIClient::FilePrint()
{
    TPrinter &printer = MadeAppPrinter();
    TMDIChild *child = GetActiveMDIChild();
    auto *editor = child ? dynamic_cast<mailtoEditFile *>(child->GetClientWindow()) : nullptr;
    if (!editor)
        return; // the enabler keeps Print greyed without a document
    APXPrintOut printout({}, editor, &printer, true, APXPrintOut::MapMode::Anisotropic);
    const PrintingUnderway depth;
    printer.Print(window(), printout, true);
}

void mailtoMDIClient::FilePrintSetup()
{
    // While the dialog is open the printer object must stay: a change of
    // the default printer is looked at once it has closed.
    const PrintingUnderway depth;
    MadeAppPrinter().Setup(this);
}

void mailtoMDIClient::EnableFilePrint(TCommandEnabler &ce)
{
    if (!GetActiveMDIChild()) {
        ce.Enable(false);
        return;
    }
    ce.Enable(MadeAppPrinter().GetSetup().Error == 0);
}
