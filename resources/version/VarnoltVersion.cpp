/*
 * Fills in the varnolt program's version data in the form BuildVersionBlock takes; version parts
 * that are not set here stay 0, giving 1.0.0.0.
 */
#include "resources/version/VarnoltVersion.h"

namespace resources {

VersionData VarnoltVersion()
{
    VersionData data;
    data.fixed.fileVersion[0] = 1;
    data.fixed.productVersion[0] = 1;
    data.fixed.fileOS = VOS__WINDOWS16;
    data.fixed.fileType = VFT_APP;
    // U.S. English, Windows Multilingual code page 1252.
    data.stringTableName = "040904E4";
    data.strings = {
        {"CompanyName", "Varnolt developers"},
        {"FileDescription", "Varnolt"},
        {"FileVersion", "1.0"},
        {"InternalName", "Varnolt"},
        {"LegalCopyright", "Copyright (C) Varnolt developers"},
        {"LegalTrademarks", "Varnolt is a name of the Varnolt developers"},
        {"OriginalFilename", "varnolt"},
        {"ProductName", "Varnolt"},
        {"ProductVersion", "1.0"},
    };
    // The pair from the table name with its halves swapped: code page 0x04E4 (1252) high, language
    // 0x0409 low.
    data.translations = {0x04E40409};
    return data;
}

} // namespace resources
