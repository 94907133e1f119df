#pragma once
// The common Open and Save dialogs, driven by one settings record.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

class TOpenSaveDialog {
public:
    // Bit values of the dialog flags, as the settings record stores them.
    enum Flags : std::uint32_t {
        ReadOnly = 0x1,
        OverwritePrompt = 0x2,
        HideReadOnly = 0x4,
        PathMustExist = 0x800,
        FileMustExist = 0x1000,
    };

    struct TData {
        std::uint32_t Flags = 0;
        std::uint32_t Error = 0;
        std::string FileName; // at most MaxPath - 1 bytes
        std::string Filter;   // "Text|pattern|Text|pattern"
        std::string CustomFilter;
        std::uint16_t FilterIndex = 0;
        std::string InitialDir;
        std::string DefExt;
        std::uint16_t MaxPath = 80;
    };

    enum class Kind {
        Open,
        Save
    };

    // Shows the dialog for `data`; on OK the chosen path is in data.FileName
    // and true is returned. `title` empty means the dialog's default title.
    static bool Execute(Kind kind, QWidget *owner, const std::string &title, TData &data);

    // Qt's form of a "Text|pattern|..." list: "Text (pattern);;Text (pattern)".
    static std::string QtFilter(const std::string &filter);
};

namespace framework::testhook {

// One dialog as it was asked for, with the settings it was given.
struct FileDialogRequest {
    TOpenSaveDialog::Kind kind;
    const QWidget *owner;
    std::string title;
    TOpenSaveDialog::TData data;
};

// While one exists, file dialogs are not shown: each request is recorded and
// answered by `answer` (a path for OK, nothing for Cancel); without `answer`
// every dialog is cancelled.
class FileDialogAnswerer {
public:
    FileDialogAnswerer();
    ~FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer &) = delete;
    FileDialogAnswerer &operator=(const FileDialogAnswerer &) = delete;

    std::vector<FileDialogRequest> requests;
    std::function<std::optional<std::string>(const FileDialogRequest &)> answer;

private:
    FileDialogAnswerer *previous_;
};

FileDialogAnswerer *activeFileDialogAnswerer();

} // namespace framework::testhook
