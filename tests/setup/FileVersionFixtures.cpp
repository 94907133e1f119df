/*
 * Builds a small PE program in memory around a version block that holds the wanted FileVersion
 * text, for tests that need a file with a known version.
 */
#include "tests/setup/FileVersionFixtures.h"

#include "resources/version/VersionBlock.h"
#include "tests/resources/ExecutableFixtures.h"

namespace versionfixtures {

std::string Program(const std::string &fileVersion, const std::string &table, std::uint32_t translation,
                    bool withTranslation)
{
    resources::VersionData data;
    // The fixed version number is the same whatever text is asked for, so a reader that used it in
    // place of the FileVersion string would give itself away.
    data.fixed.fileVersion[0] = 1;
    data.stringTableName = table;
    data.strings = {{"CompanyName", "Varnolt"}, {"FileVersion", fileVersion}};
    if (withTranslation)
        data.translations = {translation};
    const fixtures::Bytes program = fixtures::MakePe(resources::BuildVersionBlock(data), false);
    return std::string(program.begin(), program.end());
}

} // namespace versionfixtures
