#pragma once
// The common Print and Print Setup dialogs, driven by a printer object's
// settings record.

#include "framework/TPrinter.h"

#include <cstdint>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

class TPrintDialogs {
public:
    // Bit values of the settings' flags, as the print dialog reads and sets them.
    enum Flags : std::uint32_t {
        Selection = 0x1,   // the user chose the selection
        PageNums = 0x2,    // the user chose a page range
        NoSelection = 0x4, // the selection is not offered
        NoPageNums = 0x8,  // a page range is not offered
    };

    enum class Kind {
        Print,
        Setup
    };

    // The print dialog for `printer`: printer, copies, and a page range
    // between the settings' lowest and highest page unless NoPageNums is set,
    // a selection unless NoSelection is. On OK the settings take the choices
    // (printer names, copies, from and to page) and true is returned.
    static bool Print(QWidget *owner, TPrinter &printer);
    // The printer set-up dialog for `printer`; true on OK.
    static bool Setup(QWidget *owner, TPrinter &printer);
};

namespace framework::testhook {

// One dialog as it was asked for, with the settings it was given.
struct PrintDialogRequest {
    TPrintDialogs::Kind kind;
    const QWidget *owner;
    TPrinter::TData data;
};

// While one exists, print dialogs are not shown: each request is recorded
// and answered by `answer` (true for OK), which may change the settings as
// the user would; without `answer` every dialog is cancelled. With `work`,
// the real dialog is shown instead (application-modal, without a loop of
// its own) and handed to `work`, which works it with key and mouse events;
// what it was closed with counts, and one left open is cancelled.
class PrintDialogAnswerer {
public:
    PrintDialogAnswerer();
    ~PrintDialogAnswerer();
    PrintDialogAnswerer(const PrintDialogAnswerer &) = delete;
    PrintDialogAnswerer &operator=(const PrintDialogAnswerer &) = delete;

    std::vector<PrintDialogRequest> requests;
    std::function<bool(const PrintDialogRequest &, TPrinter::TData &)> answer;
    std::function<void(QDialog &)> work;

private:
    PrintDialogAnswerer *previous_;
};

PrintDialogAnswerer *activePrintDialogAnswerer();

} // namespace framework::testhook
