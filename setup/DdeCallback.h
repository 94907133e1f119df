#pragma once
// The installer's DDE callback, handed to the DDE library.

#include "platform/Dde.h"

namespace setup {

// Answers every transaction with 0. A disconnect notification shows
// "DDE Disconnected, ..." and then also the box of an error notification,
// "A critical DDE error has occured, ...": boxes without owner, caption
// "Setup", information icon, OK, no beep. Other notifications are ignored.
platform::HDDEDATA DDECALLBACK(unsigned type, unsigned format, platform::HCONV conversation, platform::HSZ string1,
                               platform::HSZ string2, platform::HDDEDATA data, std::uint32_t data1,
                               std::uint32_t data2);

} // namespace setup
