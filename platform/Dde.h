#pragma once
// The DDE management library's client calls, as a Windows program makes
// them. The one service that answers is "PROGMAN", topic "PROGMAN": our
// program-group service (ProgramGroups.h), reached in-process. It counts as
// not running, so that no conversation results, while it cannot write the
// menu's folders. Service and topic names match without regard to case.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DdeStringHandle;
struct DdeConversation;
struct DdeDataHandle;
using HSZ = DdeStringHandle *;
using HCONV = DdeConversation *;
using HDDEDATA = DdeDataHandle *;

// Transaction and notification types, with Windows' numbers.
inline constexpr unsigned XTYP_ERROR = 0x8002;
inline constexpr unsigned XTYP_DISCONNECT = 0x80C2;
inline constexpr unsigned XTYP_EXECUTE = 0x4050;

// DdeInitialize's command flags: a client that takes no server transactions.
inline constexpr std::uint32_t APPCMD_CLIENTONLY = 0x00000010;

inline constexpr unsigned DMLERR_NO_ERROR = 0;
inline constexpr unsigned DMLERR_DLL_USAGE = 0x4004;
inline constexpr unsigned DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr unsigned DMLERR_LOW_MEMORY = 0x4008;
inline constexpr unsigned DMLERR_NOTPROCESSED = 0x4009;
inline constexpr unsigned DMLERR_NO_CONV_ESTABLISHED = 0x400A;
inline constexpr unsigned DMLERR_SYS_ERROR = 0x400F;

inline constexpr int CP_WINANSI = 1004;
inline constexpr unsigned CF_TEXT = 1;
inline constexpr std::uint32_t DDE_FACK = 0x8000;
inline constexpr std::uint32_t DDE_FNOTPROCESSED = 0;

// The program's DDE callback; its answer to a notification is ignored.
using PFNCALLBACK = HDDEDATA (*)(unsigned type, unsigned format, HCONV conversation, HSZ string1, HSZ string2,
                                 HDDEDATA data, std::uint32_t data1, std::uint32_t data2);

// Registers the program with the library; `*instance` receives its
// instance number. Returns DMLERR_NO_ERROR, or the reason it failed.
unsigned DdeInitialize(std::uint32_t *instance, PFNCALLBACK callback, std::uint32_t commands, std::uint32_t reserved);
// Ends the instance: its conversations are closed, its handles freed.
bool DdeUninitialize(std::uint32_t instance);
unsigned DdeGetLastError(std::uint32_t instance);

// A handle of `text` for the instance; null on failure.
HSZ DdeCreateStringHandle(std::uint32_t instance, std::string_view text, int codePage);
bool DdeFreeStringHandle(std::uint32_t instance, HSZ handle);

// A conversation with the service on the topic; null where none results.
// The conversation context is not used here and may be null.
HCONV DdeConnect(std::uint32_t instance, HSZ service, HSZ topic, const void *context);
bool DdeDisconnect(HCONV conversation);

// Only synchronous XTYP_EXECUTE transactions are served: `data` is the
// command text, read up to its first zero byte, `item` null. Returns a
// non-null handle when the service took the commands, and puts DDE_FACK or
// DDE_FNOTPROCESSED into `*result` where it is given. The service answers
// at once, so the time-out is never reached.
HDDEDATA DdeClientTransaction(const std::uint8_t *data, std::uint32_t size, HCONV conversation, HSZ item,
                              unsigned format, unsigned type, std::uint32_t timeout, std::uint32_t *result);

namespace testhook {

// A notification the library delivers to the program's callback.
struct DdeNotice {
    unsigned type = XTYP_ERROR;
    std::uint32_t data1 = 0;
};

// One transaction as the program asked for it.
struct DdeTransaction {
    std::string data; // all `size` bytes, the terminating zero included
    unsigned format = 0;
    unsigned type = 0;
    std::uint32_t timeout = 0;
    bool itemGiven = false;
    bool resultAsked = false;
};

// While one exists, the library's steps can be made to fail, and what the
// program asks of it is recorded. The service still carries out the
// commands unless `serve` is false.
class DdeRecorder {
public:
    DdeRecorder();
    ~DdeRecorder();
    DdeRecorder(const DdeRecorder &) = delete;
    DdeRecorder &operator=(const DdeRecorder &) = delete;

    bool failInitialize = false;
    int failStringHandle = 0; // the n-th DdeCreateStringHandle (from 1) fails
    bool failConnect = false; // as if the service did not answer
    bool serve = true;
    // Delivered to the callback while an execute transaction is under way.
    std::vector<DdeNotice> duringTransaction;

    // Every call in order, as "DdeInitialize(0x10)", "DdeCreateStringHandle(PROGMAN,1004)",
    // "DdeConnect(PROGMAN,PROGMAN)", "DdeClientTransaction", "DdeDisconnect",
    // "DdeFreeStringHandle(PROGMAN)", "DdeUninitialize"; a failed call ends in " failed".
    std::vector<std::string> calls;
    std::vector<DdeTransaction> transactions;
    std::vector<DdeNotice> delivered;

    int stringHandlesMade = 0;
    DdeRecorder *previous = nullptr;
};

DdeRecorder *activeDdeRecorder();

} // namespace testhook
} // namespace platform
