// The version-resource reader on any block in any wrapper it knows (ELF of
// each class and byte order, PE32 and PE32+, NE) and on raw files: every
// value it finds lies inside the copy it was given.

#include "platform/VersionInfo.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ScratchFile.h"
#include "tests/resources/ExecutableFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string Wrapped(std::uint8_t kind, std::string_view block)
{
    const fixtures::Bytes bytes(block.begin(), block.end());
    fixtures::Bytes file;
    switch (kind % 7) {
    case 0:
        return std::string(block); // the file as it is
    case 1:
        file = fixtures::MakeElf(bytes, false, false);
        break;
    case 2:
        file = fixtures::MakeElf(bytes, true, false);
        break;
    case 3:
        file = fixtures::MakeElf(bytes, true, true);
        break;
    case 4:
        file = fixtures::MakePe(bytes, false);
        break;
    case 5:
        file = fixtures::MakePe(bytes, true);
        break;
    case 6:
        file = fixtures::MakeNe(bytes);
        break;
    }
    return std::string(file.begin(), file.end());
}

const char *const SubBlocks[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904E4\\FileVersion",
    "\\StringFileInfo\\040904E4\\CompanyName",
    "\\StringFileInfo",
    "\\VarFileInfo",
    "\\StringFileInfo\\040904E4",
    "\\\\",
    "",
    "\\a\\b\\c\\d\\e",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    const std::uint8_t kind = input.byte();
    const auto file = fuzzinput::WriteScratch("program", Wrapped(kind, input.rest()));

    const std::uint32_t blockSize = platform::GetFileVersionInfoSize(file);
    if (blockSize == 0)
        return 0;
    // Exactly the size asked for, so that a read past it is caught.
    const auto block = std::make_unique<std::uint8_t[]>(blockSize);
    if (!platform::GetFileVersionInfo(file, blockSize, block.get()))
        std::abort(); // a size was given but no block
    const std::uint8_t *begin = block.get();
    const std::uint8_t *end = begin + blockSize;
    for (const char *path : SubBlocks) {
        const void *value = nullptr;
        std::uint32_t length = 0;
        if (platform::VerQueryValue(block.get(), path, &value, &length)) {
            const auto *at = static_cast<const std::uint8_t *>(value);
            if (at < begin || at > end)
                std::abort();
        }
        (void)platform::VerQueryValueText(block.get(), path);
    }
    return 0;
}
