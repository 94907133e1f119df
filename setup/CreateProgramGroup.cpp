/*
 * Runs a short DDE client session with Program Manager: initialise, make the string handles,
 * connect, send the command text, then release everything. Each step needs the handle gained by
 * the one before, and the result tells which step stopped the chain.
 */
#include "setup/CreateProgramGroup.h"

#include "setup/DdeCallback.h"
#include "setup/GroupCommands.h"

#include "platform/Dde.h"

namespace setup {

std::int16_t createProgramGroup(const SetupRun &run)
{
    using namespace platform;
    std::uint32_t instance = 0;
    if (DdeInitialize(&instance, DDECALLBACK, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return groupNoDdeLibrary;

    std::int16_t result = groupCommandsSent;
    HSZ service = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    if (!service || !topic) {
        // One missing handle is enough to give up; the other may still exist, so each is tested on
        // its own before it is freed below.
        result = groupNoStringHandle;
    } else if (HCONV conversation = DdeConnect(instance, service, topic, nullptr); !conversation) {
        result = groupNoConversation;
    } else {
        const std::string commands = groupCommands(run.settings.groupName, run.icons);
        // The size counts the terminating zero that CF_TEXT data ends with. The call waits up to
        // 5000 ms, and `commands` stays alive throughout.
        DdeClientTransaction(reinterpret_cast<const std::uint8_t *>(commands.c_str()),
                             static_cast<std::uint32_t>(commands.size() + 1), conversation, nullptr, CF_TEXT,
                             XTYP_EXECUTE, 5000, nullptr);
        DdeDisconnect(conversation);
    }
    // Every way out gives back what the library holds for us.
    if (service)
        DdeFreeStringHandle(instance, service);
    if (topic)
        DdeFreeStringHandle(instance, topic);
    DdeUninitialize(instance);
    return result;
}

} // namespace setup
