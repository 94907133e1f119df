#include "setup/WriteAssociations.h"

#include "platform/AtomicFile.h"
#include "platform/MimeAssociations.h"
#include "platform/ProfileString.h"

namespace setup {

std::string associationValue(const std::string &destinationDirectory, const AssociationEntry &entry)
{
    return destinationDirectory + "/" + entry.program + " ^." + entry.extension;
}

void writeAssociations(const SetupRun &run)
{
    // WIN.INI is replaced once for all entries, and each folder the desktop's
    // files go to is synced once, rather than once for every association.
    platform::FolderSyncBatch folderSyncs;
    platform::ProfileEntries entries;
    for (const AssociationEntry &entry : run.associations)
        entries.emplace_back(entry.extension, associationValue(run.settings.destinationDirectory, entry));
    const std::vector<bool> written = platform::WriteProfileStrings("Extensions", entries);

    bool registered = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (written[i]) {
            platform::RegisterExtension(entries[i].first, entries[i].second, platform::MimeUpdate::Later);
            registered = true;
        }
    }
    // The desktop's database is rebuilt once, when all types are in place.
    if (registered)
        platform::UpdateExtensionTypes();
}

} // namespace setup
