// The translation against its rules written out a second time, the capacity
// rule included.

#include "tests/fuzz/ReferenceTranslation.h"
#include "translate/TranslateMailtoText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const translate::TranslationResult got = translate::TranslateMailtoText(text);
    const auto expected = reference::Translate(text);
    if (!expected) {
        if (!std::holds_alternative<translate::CapacityExceeded>(got))
            std::abort(); // translated what the capacity rule refuses
        return 0;
    }
    const auto *translated = std::get_if<std::string>(&got);
    if (translated == nullptr || *translated != *expected)
        std::abort();
    return 0;
}
