#pragma once
// The Find and Replace dialogs of the editors. Each press of Find Next,
// Replace or Replace All hands the settings as they stand to the editor,
// and the dialog stays open until it is closed.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class TFindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    enum Flags : std::uint32_t {
        Down = 0x1,
        WholeWord = 0x2,
        MatchCase = 0x4,
    };

    struct TData {
        std::uint32_t Flags = Down;
        std::string FindWhat;    // UTF-8, as typed
        std::string ReplaceWith; // UTF-8, as typed
    };

    enum class Kind {
        Find,
        Replace
    };
    enum class Action {
        FindNext,
        Replace,
        ReplaceAll
    };
    using Handler = std::function<void(Action, const TData &)>;

    // Shows the dialog modally, starting from `data`, which afterwards holds
    // the settings last handed on.
    static void Execute(Kind kind, QWidget *owner, TData &data, const Handler &handler);

private:
    TFindReplaceDialog(Kind kind, QWidget *owner, const TData &data);
    TData Settings() const;

    QLineEdit *findWhat_;
    QLineEdit *replaceWith_ = nullptr;
    QCheckBox *matchCase_;
    QCheckBox *wholeWord_;
    QRadioButton *down_;
    Handler pressed_;
};

namespace framework::testhook {

struct FindReplaceStep {
    TFindReplaceDialog::Action action;
    TFindReplaceDialog::TData data;
};

// One dialog as it was asked for, with the settings it started from.
struct FindReplaceRequest {
    TFindReplaceDialog::Kind kind;
    TFindReplaceDialog::TData data;
};

// While one exists, the dialogs are not shown: each is recorded, and the
// next one to open plays `steps`, in order, as if pressed, then closes.
class FindReplaceAnswerer {
public:
    FindReplaceAnswerer();
    ~FindReplaceAnswerer();
    FindReplaceAnswerer(const FindReplaceAnswerer &) = delete;
    FindReplaceAnswerer &operator=(const FindReplaceAnswerer &) = delete;

    std::vector<FindReplaceRequest> requests;
    std::vector<FindReplaceStep> steps;

private:
    FindReplaceAnswerer *previous_;
};

FindReplaceAnswerer *activeFindReplaceAnswerer();

} // namespace framework::testhook
