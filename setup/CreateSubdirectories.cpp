#include "setup/CreateSubdirectories.h"

#include "platform/Paths.h"
#include "setup/ScriptFields.h"

#include <filesystem>
#include <system_error>

namespace setup {

void createSubdirectories(const SetupRun &run)
{
    for (const DirectoryEntry &entry : run.directories) {
        // A name that goes up would make a folder outside the destination.
        if (!staysInside(entry.name))
            continue;
        std::error_code ignored;
        std::filesystem::create_directory(platform::NativePath(run.settings.destinationDirectory + "\\" + entry.name),
                                          ignored);
    }
}

} // namespace setup
