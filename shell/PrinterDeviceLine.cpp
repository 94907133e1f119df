/*
 * Splits the default printer's line at its commas and compares the parts with a given printer.
 */
#include "shell/PrinterDeviceLine.h"

PrinterDeviceLine SplitDeviceLine(std::string_view value)
{
    PrinterDeviceLine line;
    std::string *part = &line.device;
    line.parts = 1;
    for (char c : value) {
        if (c != ',') {
            *part += c;
            continue;
        }
        ++line.parts;
        part = line.parts == 2 ? &line.driver : &line.output;
        // Starting afresh at each later comma keeps only the last part: "a,b,c,d" gives output "d"
        // and parts 4.
        if (line.parts > 2)
            part->clear();
    }
    return line;
}

bool DeviceLineNames(std::string_view value, std::string_view device, std::string_view driver, std::string_view output)
{
    const PrinterDeviceLine line = SplitDeviceLine(value);
    return line.parts >= 3 && line.device == device && line.driver == driver && line.output == output;
}
