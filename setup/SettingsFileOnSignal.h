#pragma once
// SETUP.INI never outlives the installer, not even one ended by a signal.

#include <string>

namespace setup {

// From now on SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal,
// Ctrl+C) remove the file at `settingsPath` and then end the process by
// the same signal, so that it ends with the usual status. A signal ignored
// when the installer started stays ignored. Call once, early.
void removeSettingsFileOnSignals(const std::string &settingsPath);

} // namespace setup
