#pragma once
// What the installer's three dialogs share: templates laid out in dialog
// units, a dialog that hands its messages to a plain dialog procedure, the
// Exit question, centring over the background window, the product name in
// control texts, and the test hook that answers the dialogs.

#include "setup/SetupRun.h"

#include <QDialog>
#include <QImage>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace setup {

// The id of a control that the template gives none.
inline constexpr int noControlId = -1;

// The dialogs' commands.
inline constexpr int continueCommand = 1;
inline constexpr int exitCommand = 2; // also Cancel, Escape and the system menu's Close

struct DialogControl {
    enum class Kind {
        DefaultButton,
        Button,
        Icon,
        Text,
        Edit,
        HiddenGroupBox
    };
    Kind kind;
    int id;
    const char *text;
    int x, y, width, height; // dialog units
};

struct DialogTemplate {
    const char *name;        // the resource's name, "DLG_WELCOME"
    int x, y, width, height; // dialog units, relative to the owner
    const char *caption;
    std::span<const DialogControl> controls;
};

enum class DialogMessage {
    InitDialog,
    Command,
    Paint
};

class SetupDialog;

// `id` is the command's number for Command, else 0. Returns true where the
// message was handled.
using DialogProcedure = bool (*)(SetupDialog &dialog, DialogMessage message, int id);

// A dialog built from its template, font "MS Sans Serif" 8 (a sans-serif
// face where that is missing), caption and system menu. Its buttons,
// Escape and Close reach the procedure as commands.
class SetupDialog : public QDialog {
public:
    SetupDialog(const DialogTemplate &dialogTemplate, DialogProcedure procedure, SetupRun &run, QWidget *owner);
    ~SetupDialog() override;

    const DialogTemplate &dialogTemplate() const { return template_; }
    SetupRun &run() const { return run_; }

    QWidget *control(int id) const;
    std::string itemText(int id) const;
    void setItemText(int id, std::string_view text);

    // The client area as the procedures draw on it, outside of Paint too.
    // Paint starts from an erased surface.
    QImage &surface() { return surface_; }
    // Paint at once, as after the whole client area was invalidated.
    void repaintNow();
    // How many times the surface was erased and painted anew.
    int paintCount() const { return paintCount_; }
    // Shows what was drawn on the surface at once, without a Paint message.
    void showSurface(const QRect &area);

    // DialogBox: initialises, runs modally; the value given to endDialog,
    // or -1 where the dialog could not run.
    int runModal();
    // CreateDialog: initialises and shows without waiting.
    void showModeless();
    void endDialog(int result) { done(result); }

    void sendCommand(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void initialise();
    void paintSurface();
    void scheduleTestInput();
    void takeTestInput();

    const DialogTemplate &template_;
    DialogProcedure procedure_;
    SetupRun &run_;
    QImage surface_;
    bool paintPending_ = true;
    int paintCount_ = 0;
    bool modal_ = false;
};

// Runs `dialogTemplate` modally over `owner` (DialogBox).
int dialogBox(const DialogTemplate &dialogTemplate, DialogProcedure procedure, SetupRun &run, QWidget *owner);

// "%s" in `format` becomes the product name, "%%" a percent sign; nothing
// inserted is read as format. The result is cut to `limit` characters.
std::string withProductName(std::string_view format, std::string_view productName,
                            std::size_t limit = std::string::npos);

// The Exit question, owned by the dialog; true for Yes.
bool confirmExit(SetupDialog &dialog);

// Exit in the welcome and destination dialogs: ends the dialog with 1 once
// the user confirms it; otherwise the dialog stays.
void exitIfConfirmed(SetupDialog &dialog);

// Moves the dialog, without activating it and keeping its size, so that it
// stands centred over its owner, the background window. Each halving is a
// signed 16-bit division truncated toward zero.
void centerOverMainWindow(SetupDialog &dialog);

// The control's text (up to 199 characters) as the format, the product
// name as its argument; the result, up to 199 characters, is the new text.
void formatWithProductName(SetupDialog &dialog, int id);

namespace testhook {

// One thing a user does in a dialog: types `editText` into the edit field
// 101 where given, then presses the button `command`, or, made by
// closeBox, closes the dialog from its system menu.
struct DialogInput {
    DialogInput(const DialogTemplate &dialog, int command, std::optional<std::string> editText = std::nullopt)
        : dialog(&dialog), command(command), editText(std::move(editText))
    { }
    static DialogInput closeBox(const DialogTemplate &dialog)
    {
        DialogInput input(dialog, exitCommand);
        input.closesBox = true;
        return input;
    }

    const DialogTemplate *dialog;
    int command;
    std::optional<std::string> editText;
    bool closesBox = false;
};

// A dialog's control texts as they stood before an input was taken.
struct DialogSeen {
    const DialogTemplate *dialog;
    std::vector<std::pair<int, std::string>> texts; // control id, text
    std::string text(int id) const;
};

// While one exists, every dialog takes the inputs in order as waiting
// events, each through its real procedure, and records what it showed. A
// modal dialog whose next input is missing or meant for another dialog
// ends with -1 and is named in `unanswered`; a modeless one waits.
class DialogInputs {
public:
    explicit DialogInputs(std::vector<DialogInput> inputs);
    ~DialogInputs();
    DialogInputs(const DialogInputs &) = delete;
    DialogInputs &operator=(const DialogInputs &) = delete;

    std::vector<DialogInput> inputs;
    std::size_t next = 0;
    std::vector<DialogSeen> seen;
    std::vector<std::string> unanswered;

private:
    DialogInputs *previous_;
};

DialogInputs *activeDialogInputs();

} // namespace testhook
} // namespace setup
