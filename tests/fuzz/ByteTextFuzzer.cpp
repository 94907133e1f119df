// The editor's byte codec: every byte string comes back from its display
// exactly, and the measures of a display agree with the bytes it stands for.

#include "framework/ByteText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString display = ByteText::ToDisplay(bytes);
    if (ByteText::FromDisplay(display) != bytes)
        std::abort();
    if (ByteText::ByteLength(display) != size)
        std::abort();
    if (ByteText::DisplayIndex(display, size) != display.size())
        std::abort();
    // Every character of the display holds at least one byte, in order.
    qsizetype previous = -1;
    for (std::size_t offset = 0; offset < size; ++offset) {
        const qsizetype index = ByteText::DisplayIndex(display, offset);
        if (index < previous || index >= display.size())
            std::abort();
        previous = index;
    }

    // Any display text, even one no document gave, turns into bytes that
    // show again as they are.
    const QString arbitrary(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const std::string fromArbitrary = ByteText::FromDisplay(arbitrary);
    if (ByteText::ByteLength(arbitrary) != fromArbitrary.size())
        std::abort();
    if (ByteText::FromDisplay(ByteText::ToDisplay(fromArbitrary)) != fromArbitrary)
        std::abort();
    return 0;
}
