#pragma once
// Lays a dialog out from its template: controls at their places in dialog
// units, which follow the dialog's font as on the original system.

#include "resources/Resources.h"

class QDialog;
class QWidget;

// Builds the template's controls into `dialog`, sizes and captions it.
void BuildDialogFromTemplate(QDialog &dialog, const resources::DialogTemplate &dialogTemplate);

// The control with that number, or null.
QWidget *DialogControl(QDialog &dialog, int id);
