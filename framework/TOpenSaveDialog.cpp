#include "framework/TOpenSaveDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace framework::testhook {
namespace {
FileDialogAnswerer *answerer = nullptr;
}

FileDialogAnswerer::FileDialogAnswerer() : previous_(answerer) { answerer = this; }
FileDialogAnswerer::~FileDialogAnswerer() { answerer = previous_; }
FileDialogAnswerer *activeFileDialogAnswerer() { return answerer; }

} // namespace framework::testhook

std::string TOpenSaveDialog::QtFilter(const std::string &filter)
{
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        // Qt reads the patterns from the parentheses; a text that already
        // shows them in parentheses would otherwise offer them twice.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        // "*.*" means every file on the original system; here it would miss
        // every name without a dot.
        for (QString &pattern : patterns)
            if (pattern == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        const QString joined = patterns.join(u' ');
        if (!text.contains(u'('))
            text += QStringLiteral(" (%1)").arg(joined);
        else
            text = text.left(text.indexOf(u'(')).trimmed() + QStringLiteral(" (%1)").arg(joined);
        entries << text;
    }
    return entries.join(QStringLiteral(";;")).toStdString();
}

bool TOpenSaveDialog::Execute(Kind kind, QWidget *owner, const std::string &title, TData &data)
{
    if (auto *hook = framework::testhook::activeFileDialogAnswerer()) {
        hook->requests.push_back({kind, owner, title, data});
        std::optional<std::string> chosen;
        if (hook->answer)
            chosen = hook->answer(hook->requests.back());
        if (!chosen)
            return false;
        data.FileName = *chosen;
        return true;
    }

    QFileDialog dialog(owner);
    if (!title.empty())
        dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setAcceptMode(kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(kind == Kind::Open && (data.Flags & FileMustExist) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    if (kind == Kind::Save && !(data.Flags & OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QString::fromStdString(QtFilter(data.Filter)).split(QStringLiteral(";;"));
    if (!data.Filter.empty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1; 0 asks for the first type.
        const int index = data.FilterIndex > 0 ? data.FilterIndex - 1 : 0;
        if (index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
    if (!data.InitialDir.empty())
        dialog.setDirectory(QString::fromStdString(data.InitialDir));
    if (!data.FileName.empty())
        dialog.selectFile(QString::fromStdString(data.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    data.FileName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}
