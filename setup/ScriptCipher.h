#pragma once
// The cipher of the installer's script: TARN.XET is SETUP.INI with every
// byte XORed with the low byte of a linear congruential generator. The
// installer and the tool that enciphers scripts both take it from here.

#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

inline constexpr std::uint32_t scriptSeed = 0x5641524Eu;
inline constexpr std::uint32_t scriptMultiplier = 0x41C64E6Du;
inline constexpr std::uint16_t scriptIncrement = 0x3039u;

// The key bytes, from the start of a script. The state moves before each
// byte, so the seed itself never keys one.
class ScriptKeystream {
public:
    unsigned char next();

private:
    std::uint32_t state_ = scriptSeed;
};

// The bytes XORed with the keystream from its start; its own inverse. No
// line ends are touched.
std::string transformScript(std::string_view bytes);

} // namespace setup
