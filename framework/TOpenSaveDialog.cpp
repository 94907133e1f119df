#include "framework/TOpenSaveDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace framework::testhook {
namespace {
FileDialogAnswerer *answerer = nullptr;
}

FileDialogAnswerer::FileDialogAnswerer() : previous_(answerer) { answerer = this; }
FileDialogAnswerer::~FileDialogAnswerer() { answerer = previous_; }
FileDialogAnswerer *activeFileDialogAnswerer() { return answerer; }

} // namespace framework::testhook

namespace {

// Enter in an Open dialog opens any existing file typed, whether its name
// matches the chosen file type or not, but Qt's own rule greys the Open
// button for names outside the type. The button follows Enter instead: it
// is enabled whenever the typed name is an existing file or folder.
class OpenButtonFollowsEnter : public QObject {
public:
    explicit OpenButtonFollowsEnter(QFileDialog &dialog)
        : QObject(&dialog), dialog_(dialog), name_(dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
    {
        if (auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
            open_ = box->button(QDialogButtonBox::Open);
        if (!name_ || !open_)
            return;
        open_->installEventFilter(this);
        // Connected after the dialog's own handlers, so these have the last word.
        connect(name_, &QLineEdit::textChanged, this, &OpenButtonFollowsEnter::Follow);
        connect(&dialog, &QFileDialog::filterSelected, this, &OpenButtonFollowsEnter::Follow);
        connect(&dialog, &QFileDialog::directoryEntered, this, &OpenButtonFollowsEnter::Follow);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == open_ && event->type() == QEvent::EnabledChange && !open_->isEnabled())
            Follow();
        return false;
    }

private:
    void Follow()
    {
        if (open_->isEnabled())
            return;
        const QString typed = name_->text();
        if (typed.isEmpty())
            return;
        const QFileInfo file(dialog_.directory(), typed);
        if (file.exists())
            open_->setEnabled(true);
    }

    QFileDialog &dialog_;
    QLineEdit *name_;
    QPushButton *open_ = nullptr;
};

} // namespace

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
    // Always Qt's own dialog: a desktop's native one keeps a history of its
    // own between runs and takes none of the rules set here.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!title.empty())
        dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setAcceptMode(kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(kind == Kind::Open && (data.Flags & FileMustExist) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    if (kind == Kind::Save && !(data.Flags & OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (kind == Kind::Open)
        new OpenButtonFollowsEnter(dialog);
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
