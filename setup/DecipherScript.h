#pragma once

#include "setup/SetupPaths.h"

namespace setup {

// Deciphers TARN.XET at the script path into SETUP.INI at the settings path,
// writing every line feed as CR LF. Returns 0 on success. On failure it has
// told the user, removed SETUP.INI and returns 1, the exit code with which
// the caller must end the process at once.
[[nodiscard]] int decipherScript(const SetupPaths &paths);

} // namespace setup
