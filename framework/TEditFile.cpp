/*
 * Ties the editor's text to a file on disk. Reading goes through LoadText, so a file just read has
 * no undo steps and is unmodified; writing clears the modified flag only once the file is written.
 * That flag decides whether Save has work to do and whether closing asks first. Closing, Save and
 * SaveAs all end in WriteReporting, whose false result travels back up and keeps the window open.
 */
#include "framework/TEditFile.h"

#include "framework/CommandIds.h"
#include "platform/AtomicFile.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <memory>

namespace {

constexpr const char *UntitledName = "Document";

// The whole content of a file, if it can be had and fits in `limit` bytes.
std::optional<std::string> ReadFile(const std::string &fileName, std::size_t limit, bool &opened)
{
    // Tells a file that could not be opened from one that opened but failed later; Read treats the
    // two differently.
    opened = false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    opened = true;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(file.get());
    // The size is checked before the buffer is allocated, so a file beyond the limit costs no
    // memory. An empty file passes and gives an empty string.
    if (size < 0 || std::size_t(size) > limit || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    std::string bytes(std::size_t(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE(TEditFile, TEditSearch,
    EvCommand(CM_FILESAVE, &TEditFile::CmFileSave),
    EvCommandEnable(CM_FILESAVE, &TEditFile::CeFileSave),
    EvCommand(CM_FILESAVEAS, &TEditFile::CmFileSaveAs))
// clang-format on

TEditFile::TEditFile(QWidget *parent, int id, std::string_view text, const QRect &geometry, const std::string &fileName)
    : TEditSearch(parent, id, text, geometry), fileName_(fileName)
{
    FileData.Flags = TOpenSaveDialog::HideReadOnly | TOpenSaveDialog::PathMustExist | TOpenSaveDialog::OverwritePrompt;
    FileData.Filter = "All Files (*.*)|*.*";
}

void TEditFile::SetFileName(const std::string &fileName)
{
    fileName_ = fileName;
    Q_EMIT DocNameChanged(QString::fromStdString(GetDocName()));
}

std::string TEditFile::GetDocName() const { return fileName_.empty() ? UntitledName : fileName_; }

bool TEditFile::SetupWindow()
{
    if (!TEditSearch::SetupWindow())
        return false;
    // The name does not change here; the call is for its signal.
    SetFileName(fileName_);
    if (!fileName_.empty() && !Read()) {
        platform::MessageBox(this, "Unable to read file " + fileName_ + " from disk.", ApplicationName(),
                             platform::Icon::Warning);
        // Without a name, a later Save asks for one instead of writing over the file that could
        // not be read.
        SetFileName({});
    }
    return true;
}

bool TEditFile::Read(const std::string &fileName)
{
    platform::BusyCursor busy;
    bool opened = false;
    const auto bytes = ReadFile(fileName.empty() ? fileName_ : fileName, GetTextLimit(), opened);
    if (!opened)
        return false;
    // A file that opened but could not be read whole, or is too long, empties the editor and still
    // returns false. One that did not open leaves the text as it was.
    LoadText(bytes.value_or(std::string()));
    return bytes.has_value();
}

bool TEditFile::Write(const std::string &fileName)
{
    platform::BusyCursor busy;
    if (!platform::WriteFileAtomically(fileName.empty() ? fileName_ : fileName, GetText(), nullptr))
        return false;
    ClearModify();
    return true;
}

bool TEditFile::WriteReporting(const std::string &fileName)
{
    if (Write(fileName))
        return true;
    platform::MessageBox(this, "Unable to write file " + fileName + " to disk.", ApplicationName(),
                         platform::Icon::Warning);
    return false;
}

bool TEditFile::Save()
{
    if (!IsModified())
        return true;
    // Reached only with changes to save, so an unmodified untitled text never brings up the
    // dialog.
    if (fileName_.empty())
        return SaveAs();
    return WriteReporting(fileName_);
}

bool TEditFile::SaveAs()
{
    FileData.FileName = fileName_;
    if (!TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Save, this, {}, FileData))
        return false;
    const std::string chosen = FileData.FileName;
    if (!WriteReporting(chosen))
        return false;
    // The new name is taken only after the write succeeds; a failed one leaves the document under
    // its old name and still modified.
    SetFileName(chosen);
    return true;
}

bool TEditFile::CanClose()
{
    if (!IsModified())
        return true;
    const platform::Answer answer = platform::MessageBox(
        this, GetDocName() + "\r\n\r\nThis file has changed.\r\n\r\nDo you want to save the changes?",
        ApplicationName(), platform::Icon::Question, platform::Buttons::YesNoCancel);
    switch (answer) {
    case platform::Answer::Yes:
        // Cancelling the file dialog or failing to write gives false here, so the changes are not
        // lost.
        return Save();
    case platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void TEditFile::CeFileSave(TCommandEnabler &ce) { ce.Enable(IsModified()); }
