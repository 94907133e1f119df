/*
 * Checks the open and save dialog at three depths: the filter list rewritten as plain text,
 * Execute answered by a test hook without a window, and the real Qt dialog driven by typed keys
 * and a mouse click. A TData carries the request into Execute and the chosen path back out in
 * FileName, so the tests read their result there once the call has returned.
 */
#include "framework/TOpenSaveDialog.h"

#include "tests/support/ModalBox.h"
#include "tests/support/TempDir.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

TEST(OpenSaveDialog, FilterListBecomesQtsForm)
{
    // As a wildcard *.* asks for a dot in the name, so it becomes a bare *, while *.att and the
    // rest stay as they are.
    EXPECT_EQ(TOpenSaveDialog::QtFilter("E-form Files (*.att)|*.att|E-form Files (*.dat)|*.dat|"
                                        "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
              "E-form Files (*.att);;E-form Files (*.dat);;Text Files (*.txt);;All Files (*)")
        << "all files, with a dot in their name or not";
    // A description without its patterns in brackets gets them added, and the semicolon between
    // them becomes the space Qt separates them by.
    EXPECT_EQ(TOpenSaveDialog::QtFilter("Forms|*.att;*.dat"), "Forms (*.att *.dat)");
    EXPECT_EQ(TOpenSaveDialog::QtFilter(""), "");
}

TEST(OpenSaveDialog, HookRecordsTheRequestAndAnswers)
{
    framework::testhook::FileDialogAnswerer answerer;
    TOpenSaveDialog::TData data;
    data.Filter = "Text|*.txt";
    answerer.answer = [](const framework::testhook::FileDialogRequest &r) -> std::optional<std::string> {
        if (r.title == "Cancel me")
            return std::nullopt;
        return "/tmp/chosen.txt";
    };
    EXPECT_FALSE(TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Open, nullptr, "Cancel me", data));
    EXPECT_EQ(data.FileName, "");
    EXPECT_TRUE(TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Save, nullptr, "", data));
    EXPECT_EQ(data.FileName, "/tmp/chosen.txt");
    ASSERT_EQ(answerer.requests.size(), 2u);
    EXPECT_EQ(answerer.requests[1].kind, TOpenSaveDialog::Kind::Save);
    EXPECT_EQ(answerer.requests[1].data.Filter, "Text|*.txt");
}

namespace {

// The real Open dialog with a typed path, the file type as the program sets it.
struct OpenButtonState {
    bool enabled = false;
    bool openedByClick = false;
    std::string chosen;
};

OpenButtonState TypeAndClickOpen(const QString &typed, const std::filesystem::path &folder)
{
    OpenButtonState state;
    // Execute blocks in the dialog's modal loop, so the driver has to exist beforehand to work the
    // dialog from inside it.
    testsupport::ModalDriver<QFileDialog> driver([&](QFileDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        ASSERT_TRUE(name && box);
        QPushButton *open = box->button(QDialogButtonBox::Open);
        QTest::keyClicks(name, typed);
        // Read before the click, which may close the dialog.
        state.enabled = open->isEnabled();
        QTest::mouseClick(open, Qt::LeftButton);
        // A disabled button ignores the click and leaves the dialog up; Escape then ends it, so
        // Execute returns false instead of waiting for good.
        if (dialog.isVisible())
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    TOpenSaveDialog::TData data;
    data.Flags = TOpenSaveDialog::FileMustExist | TOpenSaveDialog::PathMustExist | TOpenSaveDialog::HideReadOnly;
    data.Filter = "E-form Files (*.att)|*.att|All Files (*.*)|*.*";
    data.InitialDir = folder.string();
    state.openedByClick = TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Open, nullptr, "Open and View", data);
    EXPECT_EQ(driver.seen, 1);
    state.chosen = data.FileName;
    return state;
}

} // namespace

TEST(OpenSaveDialog, TheOpenButtonOpensATypedFileOfAnotherType)
{
    testsupport::TempDir dir;
    const auto other = dir.write("form.dat", "a=1");
    dir.write("form.att", "b=2");
    struct Case {
        const char *name;
        QString typed;
        bool enabled;
        std::string chosen;
    };
    // form.dat does not match the *.att filter but is on disk, so typing it has to open it;
    // missing.dat keeps the button disabled and brings no path back.
    const std::vector<Case> cases = {
        {"name of another type", "form.dat", true, other.string()},
        {"name of the chosen type", "form.att", true, (dir / "form.att").string()},
        {"no such file", "missing.dat", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OpenButtonState state = TypeAndClickOpen(c.typed, dir.path());
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.openedByClick, !c.chosen.empty());
        if (!c.chosen.empty()) {
            EXPECT_EQ(std::filesystem::path(state.chosen), std::filesystem::path(c.chosen));
        }
    }
}
