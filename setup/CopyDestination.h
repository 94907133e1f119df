#pragma once
// Where an installation file goes.

#include "setup/ScriptFields.h"
#include "setup/SetupRun.h"

#include <optional>
#include <string>

namespace setup {

// The installed file's name: the last part of the expanded name, whatever
// folders it names; empty where that part could not name a file ("", ".",
// "..").
std::string installedFileName(const std::string &expandedName);

// The destination path of a file named `fileName` by the entry's
// destination kind. Nothing where the kind names no directory of the run,
// where the name is empty, or where a subdirectory's name would lead out of
// the destination directory.
std::optional<std::string> copyDestinationPath(const SetupRun &run, const FileEntry &entry,
                                               const std::string &fileName);

} // namespace setup
