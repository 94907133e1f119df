// The one-pass translation against the 33 passes: the whole text at once, in
// pieces cut where the first bytes say, each piece given with what the last
// one left over, and in pieces cut at the boundaries near those places, each
// translated on its own as threads do.

#include "tests/fuzz/FuzzInput.h"
#include "translate/OnePassTranslation.h"
#include "translate/TranslateMailtoText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader reader(data, size);
    const std::size_t pieceSize = 1 + reader.byte();
    const std::string text(reader.rest());
    const translate::TranslationResult passes = translate::TranslateMailtoText(text);
    const auto *expected = std::get_if<std::string>(&passes);
    if (expected == nullptr)
        return 0; // over the capacity: the passes give nothing to compare

    if (translate::TranslateInOnePass(text) != *expected)
        std::abort();

    using translate::OnePassTranslation;
    OnePassTranslation translation;
    std::string out;
    std::string pending;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        pending.append(text, at, pieceSize);
        pending.erase(0, translation.Translate(pending, OnePassTranslation::End::More, out));
        if (pending.size() > 4 || (!pending.empty() && pending.front() != '%'))
            std::abort(); // more left over than an unfinished escape
    }
    if (translation.Translate(pending, OnePassTranslation::End::Final, out) != pending.size() || out != *expected)
        std::abort();

    std::string apart;
    std::size_t from = 0;
    bool delimiterSeen = false;
    for (std::size_t at = pieceSize; at < text.size(); at += pieceSize) {
        const std::size_t boundary = OnePassTranslation::BoundaryFrom(text, std::max(at, from));
        if (boundary > std::max(at, from) + 4)
            std::abort();
        OnePassTranslation piece(OnePassTranslation::StateBefore(text, from));
        if (piece.Translate(std::string_view(text).substr(from, boundary - from), OnePassTranslation::End::Boundary,
                            apart)
            != boundary - from)
            std::abort();
        delimiterSeen = delimiterSeen || piece.Current().delimiterSeen;
        from = boundary;
    }
    OnePassTranslation last({OnePassTranslation::StateBefore(text, from).fieldOpen, delimiterSeen});
    last.Translate(std::string_view(text).substr(from), OnePassTranslation::End::Final, apart);
    if (apart != *expected)
        std::abort();
    return 0;
}
