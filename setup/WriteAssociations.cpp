#include "setup/WriteAssociations.h"

#include "platform/MimeAssociations.h"
#include "platform/ProfileString.h"

namespace setup {

std::string
associationValue(const std::string &destinationDirectory, const AssociationEntry &entry)
{
    return destinationDirectory + "/" + entry.program + " ^." + entry.extension;
}

void
writeAssociations(const SetupRun &run)
{
    bool registered = false;
    for (const AssociationEntry &entry : run.associations) {
        const std::string value = associationValue(run.settings.destinationDirectory, entry);
        if (platform::WriteProfileString("Extensions", entry.extension, value)) {
            platform::RegisterExtension(entry.extension, value, platform::MimeUpdate::Later);
            registered = true;
        }
    }
    // The desktop's database is rebuilt once, when all types are in place.
    if (registered)
        platform::UpdateExtensionTypes();
}

} // namespace setup
