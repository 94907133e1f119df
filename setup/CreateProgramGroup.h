#pragma once
// The Program Manager group with one item per IconEntry, made by a DDE
// conversation with Program Manager.

#include "setup/SetupRun.h"

#include <cstdint>

namespace setup {

enum : std::int16_t {
    groupCommandsSent = 0,
    groupNoStringHandle = 1, // a string handle for "PROGMAN" could not be made
    groupNoDdeLibrary = 2,   // the DDE library could not be initialised
    groupNoConversation = 3, // Program Manager is not running or does not answer
};

// Sends the group's commands (groupCommands) in one execute transaction;
// its outcome is not examined. Returns one of the values above; every
// nonzero one is a failed group.
std::int16_t createProgramGroup(const SetupRun &run);

} // namespace setup
