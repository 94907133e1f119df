#include "tools/varnolt-translate/StreamTranslation.h"

#include "platform/WriteAll.h"
#include "translate/OnePassTranslation.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::size_t Block = 1 << 18;
constexpr std::size_t Carry = 4; // the most a block can leave for the next

} // namespace

StreamOutcome TranslateStream(int in, int out)
{
    using translate::OnePassTranslation;
    OnePassTranslation translation;
    const auto input = std::make_unique<char[]>(Carry + Block);
    const auto output = std::make_unique<char[]>(OnePassTranslation::MaxOutput(Carry + Block));
    std::size_t kept = 0;
    for (;;) {
        const ssize_t got = read(in, input.get() + kept, Block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {errno, 0};
        const std::size_t size = kept + std::size_t(got);
        const auto end = got == 0 ? OnePassTranslation::End::Final : OnePassTranslation::End::More;
        const OnePassTranslation::Progress progress =
            translation.Translate(std::string_view(input.get(), size), end, output.get());
        if (const int error = platform::WriteAll(out, std::string_view(output.get(), progress.written)); error != 0)
            return {0, error};
        kept = size - progress.taken;
        std::memmove(input.get(), input.get() + progress.taken, kept);
        if (got == 0)
            return {};
    }
}
