#pragma once
// The application's fields that documents, editors and printing share.

#include "framework/TOpenSaveDialog.h"

#include <cstdint>

class TPrinter;

struct mailtoAppFields {
    virtual ~mailtoAppFields() = default;

    TOpenSaveDialog::TData FileDialogSettings;
    TPrinter *AppPrinter = nullptr; // owned by the application object
    std::int16_t PrintingDepth = 0;
};

// The running application's fields; without an application object (a single
// editor under test) one stand-in set for the whole process.
mailtoAppFields &AppFields();
