/*
 * Each transformScript call starts a fresh keystream that steps once per byte in wrapping 32-bit
 * arithmetic, so a script must be passed whole, not in pieces.
 */
#include "setup/ScriptCipher.h"

namespace setup {

unsigned char ScriptKeystream::next()
{
    state_ = state_ * scriptMultiplier + std::uint32_t(scriptIncrement);
    return static_cast<unsigned char>(state_ & 0xFFu);
}

std::string transformScript(std::string_view bytes)
{
    ScriptKeystream keystream;
    std::string result(bytes);
    for (char &c : result)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ keystream.next());
    return result;
}

} // namespace setup
