#pragma once
// The dialog that shows a print job under way: what is printed on which
// printer, the page being printed, and a Cancel button that stops the job.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCloseEvent;
class QLabel;
class QPushButton;

class TPrintProgressDialog : public QDialog {
    Q_OBJECT

public:
    // `owner` is the window the job belongs to; it is disabled during the
    // job, so the dialog stands beside it rather than inside it.
    TPrintProgressDialog(QWidget *owner, const std::string &title, const std::string &device, const std::string &port);
    ~TPrintProgressDialog() override;

    // Shows the number of the page that starts now.
    void SetPage(int page);
    bool IsCanceled() const { return canceled_; }

    QPushButton *CancelButton() const { return cancel_; }
    // The texts the dialog shows, top to bottom.
    std::vector<std::string> GetLines() const;

public Q_SLOTS:
    // Escape is the Cancel button; the dialog itself stays until the job ends.
    void reject() override;

protected:
    // Its system menu has no Close: only Cancel ends the job.
    void closeEvent(QCloseEvent *event) override;

private:
    void Cancel();

    std::vector<QLabel *> lines_;
    QLabel *page_;
    QPushButton *cancel_;
    bool canceled_ = false;
};

namespace framework::testhook {

// While one exists, `onPage` is called as each page starts, with the
// progress dialog showing it, so a test can press Cancel there.
class PrintProgressWatcher {
public:
    PrintProgressWatcher();
    ~PrintProgressWatcher();
    PrintProgressWatcher(const PrintProgressWatcher &) = delete;
    PrintProgressWatcher &operator=(const PrintProgressWatcher &) = delete;

    std::function<void(TPrintProgressDialog &, int page)> onPage;

private:
    PrintProgressWatcher *previous_;
};

PrintProgressWatcher *activePrintProgressWatcher();

} // namespace framework::testhook
