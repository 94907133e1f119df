#pragma once
// The percentage the copy's progress bar shows.

#include <cstdint>

namespace setup {

// (bytesCopied / spaceRequired) * 100 in floating point, truncated; not
// limited to 100. Nothing required (0) counts as all done: 100. Values past
// what the percentage holds give its largest, 32767.
std::int16_t copyProgressPercent(std::uint32_t bytesCopied, std::uint32_t spaceRequired);

} // namespace setup
