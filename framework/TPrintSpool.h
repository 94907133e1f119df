#pragma once
// A job's pages go to a spool file of their own first, and to the printer
// only once the job is complete: a job that is cancelled or fails leaves
// the print queue, and the output file of a file printer, untouched.

#include "framework/TPrinter.h"

#include <QString>

#include <string>

class QPrinter;

class TPrintSpool {
public:
    // Points `printer` at a new spool file in the temporary folder.
    explicit TPrintSpool(QPrinter &printer);
    // Points the printer back at its own output and removes the spool file.
    ~TPrintSpool();
    TPrintSpool(const TPrintSpool &) = delete;
    TPrintSpool &operator=(const TPrintSpool &) = delete;

    // Why the spool file could not be made; None when it was.
    TPrinter::Failure GetFailure() const { return failure_; }

    // Why the printer failed with the spool file: a full disk or no memory
    // where a block can be written there no more, else a general error.
    TPrinter::Failure WhyFailed() const;

    // Hands the finished job on, titled `title`: into the output file of a
    // file printer, or to the print queue of a print-system printer.
    // Checks first that the spool file is whole.
    TPrinter::Failure Deliver(const std::string &title);

private:
    TPrinter::Failure CheckWhole() const;
    TPrinter::Failure CopyToFile() const;
    TPrinter::Failure Submit(const std::string &title) const;

    QPrinter &printer_;
    QString output_; // the printer's own output file; empty for a queue
    std::string spool_;
    TPrinter::Failure failure_ = TPrinter::Failure::None;
};
