/*
 * Turns DDE notifications into message boxes for the user; the transaction type alone decides
 * which appear, so the other parameters stay unnamed.
 */
#include "setup/DdeCallback.h"

#include "platform/MessageBox.h"

namespace setup {
namespace {

void tell(const char *text)
{
    platform::MessageBox(nullptr, text, "Setup", platform::Icon::Information, platform::Buttons::Ok);
}

} // namespace

platform::HDDEDATA DDECALLBACK(unsigned type, unsigned, platform::HCONV, platform::HSZ, platform::HSZ,
                               platform::HDDEDATA, std::uint32_t, std::uint32_t)
{
    switch (type) {
    case platform::XTYP_DISCONNECT:
        tell("DDE Disconnected, Restart Windows and try again.");
        // A break here would drop the second box of a disconnect.
        [[fallthrough]];
    case platform::XTYP_ERROR:
        tell("A critical DDE error has occured, Restart Windows and try again.");
        break;
    default:
        break;
    }
    // Types without a box get this null answer too.
    return nullptr;
}

} // namespace setup
