// The installer's script: any plain text, enciphered as the build does it,
// deciphers into exactly its bytes with line feeds as CR LF, and every
// reader of the script takes the result without harm.

#include "platform/MessageBox.h"
#include "setup/DecipherScript.h"
#include "setup/ScriptCipher.h"
#include "setup/SetupPaths.h"
#include "tests/fuzz/ScratchFile.h"
#include "tests/setup/ReadWholeScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view plain(reinterpret_cast<const char *>(data), size);
    const std::string script = setup::transformScript(plain);
    if (setup::transformScript(script) != plain)
        std::abort();

    const auto folder = fuzzinput::ScratchFolder();
    setup::SetupPaths paths;
    paths.sourceDirectory = folder.string() + "/";
    paths.scriptPath = fuzzinput::WriteScratch("TARN.XET", script).string();
    paths.settingsPath = (folder / "SETUP.INI").string();
    paths.systemDirectory = (folder / "system").string();
    paths.windowsDirectory = (folder / "windows").string();

    platform::testhook::Recorder boxes;
    if (setup::decipherScript(paths) != 0)
        return 0;
    std::ifstream in(paths.settingsPath, std::ios::binary);
    const std::string settingsText{std::istreambuf_iterator<char>(in), {}};
    std::string expected;
    for (char c : plain)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (settingsText != expected)
        std::abort();

    (void)testsupport::ReadWholeScript(paths.settingsPath);
    return 0;
}
