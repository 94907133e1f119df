// A change of the system's default printer replaces the printer object,
// unless the settings still name the printer it has.

#include "shell/mailtoApp.h"

#include "framework/TPrinter.h"
#include "platform/ProfileString.h"
#include "shell/PrinterDeviceLine.h"

void mailtoApp::ReplacePrinter()
{
    delete AppPrinter;
    AppPrinter = nullptr;
    AppPrinter = new TPrinter;
}

void mailtoApp::CheckPrinterChange(TSettingChangeArgs &change)
{
    if (!change.section || *change.section != "windows" || !AppPrinter)
        return;
    // A job under way prints on this printer object; it is looked at again
    // once the job is done.
    if (PrintingDepth != 0) {
        printerCheckPending_ = true;
        return;
    }
    std::string device;
    platform::GetProfileString("windows", "device", "", device, 255);
    if (device.empty()) {
        ReplacePrinter();
        return;
    }
    const TPrinter::TData &setup = AppPrinter->GetSetup();
    if (setup.Error == 0
        && DeviceLineNames(device, setup.GetDeviceName(), setup.GetDriverName(), setup.GetOutputName()))
        return;
    ReplacePrinter();
}

void mailtoApp::IdleAction()
{
    TApplication::IdleAction();
    if (printerCheckPending_ && PrintingDepth == 0) {
        printerCheckPending_ = false;
        TSettingChangeArgs change{std::string("windows")};
        CheckPrinterChange(change);
    }
}
