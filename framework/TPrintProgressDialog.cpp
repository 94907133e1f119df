/*
 * Builds the labels once, then changes only the page line and the cancel state while a job runs.
 * The Cancel button and Escape both end in Cancel(), which records the wish and neither closes the
 * dialog nor stops anything, so the printing code has to ask IsCanceled(). A watcher, if one is
 * registered, hears of each page from SetPage().
 */
#include "framework/TPrintProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace framework::testhook {
namespace {
PrintProgressWatcher *watcher = nullptr;
}

// Watchers nest: each remembers the one it replaces, so they must go in the reverse order of their
// creation.
PrintProgressWatcher::PrintProgressWatcher() : previous_(watcher) { watcher = this; }
PrintProgressWatcher::~PrintProgressWatcher() { watcher = previous_; }
PrintProgressWatcher *activePrintProgressWatcher() { return watcher; }

} // namespace framework::testhook

namespace {

// printf's "%s" filled in order, the way the dialog's formats are written;
// a "%s" in a value is text (a print queue's name may hold one).
QString Format(QString format, std::initializer_list<std::string> values)
{
    qsizetype from = 0;
    for (const std::string &value : values) {
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        const QString text = QString::fromStdString(value);
        format.replace(at, 2, text);
        // The search resumes behind the inserted text: "%s on %s" with "a%s" and "b" continues at
        // 3 and gives "a%s on b".
        from = at + text.size();
    }
    return format;
}

} // namespace

// The base gets no parent, so Qt deletes the dialog with no other widget; its creator owns it.
TPrintProgressDialog::TPrintProgressDialog(QWidget *owner, const std::string &title, const std::string &device,
                                           const std::string &port)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Printing"));
    auto *layout = new QVBoxLayout(this);
    for (const QString &text : {QStringLiteral("Now printing"), Format(QStringLiteral("%s on the"), {title}),
                                Format(QStringLiteral("%s on %s"), {device, port})}) {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText); // a file name may look like markup
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
        lines_.push_back(label);
    }
    page_ = new QLabel(this);
    page_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(page_);
    lines_.push_back(page_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setDefault(true);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, &TPrintProgressDialog::Cancel);

    if (owner) {
        // Kept above the owner by the window manager without being its child.
        winId();
        // windowHandle() is null until winId() has made the native window. An owner whose own
        // window has no handle yet gets no link.
        if (QWindow *own = owner->window()->windowHandle())
            windowHandle()->setTransientParent(own);
    }
}

TPrintProgressDialog::~TPrintProgressDialog() = default;

void TPrintProgressDialog::SetPage(int page)
{
    page_->setText(QStringLiteral("Page %1").arg(page));
    // The label is already up to date here, so the watcher can read the new number through
    // GetLines().
    if (auto *watcher = framework::testhook::activePrintProgressWatcher(); watcher && watcher->onPage)
        watcher->onPage(*this, page);
}

std::vector<std::string> TPrintProgressDialog::GetLines() const
{
    std::vector<std::string> texts;
    for (const QLabel *label : lines_)
        texts.push_back(label->text().toStdString());
    return texts;
}

// QDialog's own reject() would hide the dialog while the job still runs.
void TPrintProgressDialog::reject() { Cancel(); }

void TPrintProgressDialog::closeEvent(QCloseEvent *event) { event->ignore(); }

void TPrintProgressDialog::Cancel()
{
    // Nothing resets the flag, so a dialog serves one job.
    canceled_ = true;
    cancel_->setEnabled(false);
}
