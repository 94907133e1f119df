/*
 * Works out the bar's percentage in double, 1536 of 2048 bytes giving 75, and caps it before the
 * cast, which is undefined out of range.
 */
#include "setup/CopyProgress.h"

#include <limits>

namespace setup {

std::int16_t copyProgressPercent(std::uint32_t bytesCopied, std::uint32_t spaceRequired)
{
    constexpr std::int16_t largest = std::numeric_limits<std::int16_t>::max();
    if (spaceRequired == 0)
        return 100;
    const double percent = static_cast<double>(bytesCopied) / static_cast<double>(spaceRequired) * 100.0;
    if (percent >= largest)
        return largest;
    return static_cast<std::int16_t>(percent);
}

} // namespace setup
