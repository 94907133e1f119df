/*
 * Plays the DDE library inside the process: a table maps each instance number to the callback,
 * last error, string handles and conversations it owns. A client initializes, makes string
 * handles, connects, runs execute transactions, then disconnects and uninitializes. DdeConnect
 * yields a conversation only for PROGMAN, and DdeClientTransaction hands the command text to that
 * conversation's ProgramGroupSession. Handles and conversations carry their instance number, which
 * is how calls given only an HCONV find their way back to the table. While a recorder is
 * installed, it logs calls and can make some of them fail.
 */
#include "platform/Dde.h"

#include "platform/AsciiCase.h"
#include "platform/ProgramGroups.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace platform {

struct DdeStringHandle {
    std::uint32_t instance;
    std::string text;
};

struct DdeConversation {
    std::uint32_t instance;
    ProgramGroupSession session;
};

struct DdeDataHandle { };

namespace {

struct Instance {
    PFNCALLBACK callback = nullptr;
    // The latest failure, kept until DdeGetLastError reads it; calls that succeed leave it as it
    // is.
    unsigned lastError = DMLERR_NO_ERROR;
    // Held through pointers so that a handle's address, which is all the client has, stays the
    // same when the vector grows.
    std::vector<std::unique_ptr<DdeStringHandle>> strings;
    std::vector<std::unique_ptr<DdeConversation>> conversations;
};

// A map keeps its entries in place, so an Instance pointer from find() stays good while other
// instances come and go.
std::map<std::uint32_t, Instance> &instances()
{
    static std::map<std::uint32_t, Instance> all;
    return all;
}

testhook::DdeRecorder *recorder = nullptr;

// The answer of a transaction that was carried out; it holds no data.
DdeDataHandle acknowledged;

void log(std::string call)
{
    if (recorder)
        recorder->calls.push_back(std::move(call));
}

Instance *find(std::uint32_t instance)
{
    auto it = instances().find(instance);
    return it == instances().end() ? nullptr : &it->second;
}

// Matches by address without reading through `item`; one that is not in the list gives false and
// nothing is freed.
template <typename T> bool release(std::vector<std::unique_ptr<T>> &owned, const T *item)
{
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto &p) { return p.get() == item; });
    if (it == owned.end())
        return false;
    owned.erase(it);
    return true;
}

} // namespace

unsigned DdeInitialize(std::uint32_t *instance, PFNCALLBACK callback, std::uint32_t commands, std::uint32_t)
{
    char text[40];
    std::snprintf(text, sizeof text, "DdeInitialize(0x%x)", static_cast<unsigned>(commands));
    if (recorder && recorder->failInitialize) {
        log(std::string(text) + " failed");
        return DMLERR_SYS_ERROR;
    }
    log(text);
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    // Counts on from 1 instead of reusing freed numbers, so the number of an ended instance is not
    // soon given to another.
    static std::uint32_t next = 0;
    *instance = ++next;
    instances()[*instance].callback = callback;
    return DMLERR_NO_ERROR;
}

bool DdeUninitialize(std::uint32_t instance)
{
    log("DdeUninitialize");
    // Erasing the entry destroys its owning pointers, so the instance's HSZ and HCONV values must
    // not be used afterwards.
    return instances().erase(instance) > 0;
}

unsigned DdeGetLastError(std::uint32_t instance)
{
    Instance *found = find(instance);
    if (!found)
        return DMLERR_INVALIDPARAMETER;
    // Reading clears the error: a second call straight after returns DMLERR_NO_ERROR.
    unsigned error = found->lastError;
    found->lastError = DMLERR_NO_ERROR;
    return error;
}

HSZ DdeCreateStringHandle(std::uint32_t instance, std::string_view text, int codePage)
{
    std::string call = "DdeCreateStringHandle(" + std::string(text) + "," + std::to_string(codePage) + ")";
    Instance *found = find(instance);
    // Each call under a recorder counts, even for an unknown instance. With failStringHandle at 2
    // the first call passes and the second fails; at its default of 0 nothing matches, because the
    // count is raised to 1 before the first comparison.
    if (recorder && ++recorder->stringHandlesMade == recorder->failStringHandle) {
        log(call + " failed");
        if (found)
            found->lastError = DMLERR_LOW_MEMORY;
        return nullptr;
    }
    log(call);
    if (!found)
        return nullptr;
    found->strings.push_back(std::make_unique<DdeStringHandle>(DdeStringHandle{instance, std::string(text)}));
    return found->strings.back().get();
}

bool DdeFreeStringHandle(std::uint32_t instance, HSZ handle)
{
    Instance *found = find(instance);
    if (!found || !handle)
        return false;
    log("DdeFreeStringHandle(" + handle->text + ")");
    return release(found->strings, handle);
}

HCONV DdeConnect(std::uint32_t instance, HSZ service, HSZ topic, const void *)
{
    Instance *found = find(instance);
    if (!found || !service || !topic) {
        log("DdeConnect failed");
        if (found)
            found->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    std::string call = "DdeConnect(" + service->text + "," + topic->text + ")";
    // ProgramGroupsAvailable comes last, so it is asked only when no failure is forced and both
    // names match.
    const bool answers = !(recorder && recorder->failConnect) && SameAsciiName(service->text, "PROGMAN")
                         && SameAsciiName(topic->text, "PROGMAN") && ProgramGroupsAvailable();
    if (!answers) {
        log(call + " failed");
        found->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return nullptr;
    }
    log(call);
    found->conversations.push_back(std::make_unique<DdeConversation>(DdeConversation{instance, {}}));
    return found->conversations.back().get();
}

bool DdeDisconnect(HCONV conversation)
{
    log("DdeDisconnect");
    if (!conversation)
        return false;
    Instance *found = find(conversation->instance);
    return found && release(found->conversations, conversation);
}

HDDEDATA DdeClientTransaction(const std::uint8_t *data, std::uint32_t size, HCONV conversation, HSZ item,
                              unsigned format, unsigned type, std::uint32_t timeout, std::uint32_t *result)
{
    log("DdeClientTransaction");
    // Set ahead of the early returns, so that each failure below leaves DDE_FNOTPROCESSED behind.
    if (result)
        *result = DDE_FNOTPROCESSED;
    if (!conversation)
        return nullptr;
    Instance *found = find(conversation->instance);
    if (!found)
        return nullptr;
    // The length comes from `size`, so zero bytes inside the data are kept; null `data` becomes an
    // empty string.
    const std::string text = data ? std::string(reinterpret_cast<const char *>(data), size) : std::string();
    if (recorder) {
        recorder->transactions.push_back({text, format, type, timeout, item != nullptr, result != nullptr});
        // Notices go out before the request is checked or run, so the callback gets them even when
        // the transaction is then refused.
        for (const testhook::DdeNotice &notice : recorder->duringTransaction) {
            recorder->delivered.push_back(notice);
            found->callback(notice.type, 0, conversation, nullptr, nullptr, nullptr, notice.data1, 0);
        }
    }
    if (type != XTYP_EXECUTE || item || !data) {
        found->lastError = DMLERR_NOTPROCESSED;
        return nullptr;
    }
    // With `serve` off the request has been recorded and its notices delivered, but nothing is
    // executed and lastError stays as it was.
    if (recorder && !recorder->serve)
        return nullptr;
    if (!conversation->session.execute(text)) {
        found->lastError = DMLERR_NOTPROCESSED;
        return nullptr;
    }
    if (result)
        *result = DDE_FACK;
    return &acknowledged;
}

namespace testhook {

// Recorders form a chain through `previous`, so nested ones must be destroyed in reverse order of
// their creation.
DdeRecorder::DdeRecorder() : previous(recorder) { recorder = this; }
DdeRecorder::~DdeRecorder() { recorder = previous; }

DdeRecorder *activeDdeRecorder() { return recorder; }

} // namespace testhook
} // namespace platform
