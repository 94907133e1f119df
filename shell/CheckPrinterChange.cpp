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
    std::string device;
    platform::GetProfileString("windows", "device", "", device, 255);
    if (device.empty()) {
        ReplacePrinter();
        return;
    }
    const TPrinter::TData &setup = AppPrinter->GetSetup();
    if (setup.Error == 0 &&
        DeviceLineNames(device, setup.GetDeviceName(), setup.GetDriverName(), setup.GetOutputName()))
        return;
    ReplacePrinter();
}
