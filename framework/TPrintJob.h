#pragma once
// One print job, from the page range question to the failure report: the
// print dialog, the progress dialog with its owner disabled, the printout's
// preparation and the pages while they exist.

#include "framework/TPrinter.h"

#include <string>

class QPainter;
class QPrinter;
class QWidget;
class TPrintout;
class TPrintProgressDialog;

class TPrintJob {
public:
    // The highest page number a job can reach.
    static constexpr int LastPage = 32767;

    TPrintJob(TPrinter &printer, TPrintout &printout, QWidget *owner);

    // False when the print dialog was cancelled, which shows nothing, or
    // the job failed, which is reported.
    bool Run(bool prompt);

private:
    // Prints every copy; the reason when the job stops short.
    TPrinter::Failure PrintCopies(QPainter &dc, TPrintProgressDialog &progress);
    TPrinter::Failure PrintPages(TPrintProgressDialog &progress, bool &pageOpen);
    // Lets waiting messages through, so that Cancel can be pressed.
    static void TakeMessages();
    void Report(TPrinter::Failure failure) const;

    TPrinter &printer_;
    TPrintout &printout_;
    QWidget *owner_;
    int fromPage_ = 1;
    int toPage_ = LastPage;
};
