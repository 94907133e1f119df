#pragma once
// The "device" value of the system settings' [windows] section: the default
// printer as "device,driver,port".

#include <string>
#include <string_view>

struct PrinterDeviceLine {
    std::string device;
    std::string driver;
    std::string output;
    int parts = 0; // how many comma-separated parts the value had
};

// The text up to the first comma is the device, the text after it the
// driver; the text after each later comma becomes the output, so with more
// than two commas the last part wins.
PrinterDeviceLine SplitDeviceLine(std::string_view value);

// Whether the value names exactly these three; a value of fewer than three
// parts never does.
bool DeviceLineNames(std::string_view value, std::string_view device, std::string_view driver, std::string_view output);
