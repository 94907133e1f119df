// varnolt-encipher-script: makes the installer's TARN.XET from a plain
// SETUP.INI, and back for inspection.

#include "setup/ScriptCipher.h"
#include "tools/encipher-script/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view program = "varnolt-encipher-script";

// The exit statuses that helpText lists, returned from main as they stand, so a change here needs
// one there too. 64 is the customary Unix status for a wrong command line.
enum Status {
    Success = 0,
    Failure = 1,
    Usage = 64
};

// Goes to stderr after wrong arguments, while helpText goes to stdout. It repeats the first line
// of helpText, so a change to the options has to be made in both.
constexpr std::string_view usageLine = "Usage: varnolt-encipher-script [--decipher] INPUT OUTPUT\n";

constexpr std::string_view helpText = "Usage: varnolt-encipher-script [--decipher] INPUT OUTPUT\n"
                                      "Enciphers the plain setup script INPUT (SETUP.INI) into OUTPUT (TARN.XET),\n"
                                      "the form in which the installer reads it. INPUT is taken byte for byte,\n"
                                      "line ends included; it must be 7-bit text, as the installer refuses any\n"
                                      "deciphered byte of 128 or more. Such a byte is reported with its offset\n"
                                      "and no OUTPUT is written.\n"
                                      "\n"
                                      "  --decipher  turn an enciphered INPUT back into its plain bytes, exactly\n"
                                      "              as they were enciphered (the installer itself writes each\n"
                                      "              line feed as CR LF); OUTPUT is written even where a byte of\n"
                                      "              128 or more shows that the installer would refuse the script\n"
                                      "  --help      show this help and exit\n"
                                      "  --          end of options\n"
                                      "\n"
                                      "Exit status:\n"
                                      "  0   done\n"
                                      "  1   a file could not be read or written, or a byte is not 7-bit\n"
                                      "  64  wrong arguments\n";

// The message comes without a line feed of its own; the program name goes in front and the whole
// line is handed over in one call.
void complain(const std::string &message)
{
    std::string line(program);
    line.append(": ").append(message).append("\n");
    std::fputs(line.c_str(), stderr);
}

// Gives the offset of the first byte above 127, or nullopt when there is none, as for an empty
// text.
std::optional<std::size_t> firstWideByte(std::string_view bytes)
{
    // The cast matters where char is signed: 0xE9 would otherwise compare as -23 and pass for
    // 7-bit.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 128)
            return i;
    return std::nullopt;
}

// The offset must lie inside `bytes`; main passes only one that firstWideByte found in the same
// text. Offsets count from 0, so 0xE9 as the sixth byte gives "byte 0xE9 at offset 5".
std::string describeByte(std::string_view bytes, std::size_t offset)
{
    // Even a 20-digit offset needs only 41 characters, the terminator included.
    char text[64];
    std::snprintf(text, sizeof text, "byte 0x%02X at offset %zu", unsigned(static_cast<unsigned char>(bytes[offset])),
                  offset);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    bool decipher = false;
    bool optionsEnded = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--help") {
            std::fwrite(helpText.data(), 1, helpText.size(), stdout);
            // The flush brings out a write error the buffer still hides, so help that could not be
            // delivered ends in Failure.
            return std::fflush(stdout) == 0 ? Success : Failure;
        } else if (!optionsEnded && arg == "--decipher") {
            decipher = true;
        } else if (!optionsEnded && arg == "--") {
            // Later arguments are file names whatever they look like: after "--", "--help" can be
            // INPUT.
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // A lone "-" does not get here, as the size test lets it through as an ordinary file
            // name.
            complain("unknown option " + std::string(arg));
            std::fwrite(usageLine.data(), 1, usageLine.size(), stderr);
            return Usage;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) {
        std::fwrite(usageLine.data(), 1, usageLine.size(), stderr);
        return Usage;
    }
    const std::string &input = files[0];
    const std::string &output = files[1];

    std::string bytes;
    if (!readFileBytes(input, bytes)) {
        complain("cannot read " + input + ": " + std::strerror(errno));
        return Failure;
    }

    std::optional<std::size_t> wide;
    if (!decipher) {
        // Checked before OUTPUT is opened, so a refused script leaves an existing OUTPUT as it
        // was.
        if ((wide = firstWideByte(bytes))) {
            complain(input + ": " + describeByte(bytes, *wide)
                     + " is not 7-bit text; the installer takes 7-bit scripts only");
            return Failure;
        }
    }
    // The same call serves both directions. Only the check differs: the plain text is the input
    // when enciphering and the result when deciphering.
    std::string result = setup::transformScript(bytes);
    if (decipher)
        wide = firstWideByte(result);

    // INPUT has been read whole and closed by now; this order matters when both names mean one
    // file.
    if (!writeFileBytes(output, result)) {
        complain("cannot write " + output + ": " + std::strerror(errno));
        return Failure;
    }
    // Reported only after the write, so the plain bytes are there to inspect although the status
    // is Failure. The offset counts in the deciphered text.
    if (decipher && wide) {
        complain(input + ": deciphered " + describeByte(result, *wide)
                 + " is not 7-bit text; the installer would refuse this script");
        return Failure;
    }
    return Success;
}
