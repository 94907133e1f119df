#pragma once
// The translation of TranslateMailtoText made in one pass over a stream, with
// no capacity test: the same bytes, in time linear in the text and with only
// a few bytes kept between pieces.
//
// Why one pass gives the same bytes: a decoded character is never a
// hexadecimal digit, so the only escapes that decoding can make are a '%'
// made by %25 (pass 6) with the two characters that followed the %25 in the
// split text. The new escape is decoded exactly when it is %0A or %0D (the
// next pass tests those) or the escape of a pass after pass 6; an escape of
// passes 1 to 6 (%20 to %25) stays as written. Nothing further chains,
// because %25 is never decoded after pass 6. The field split only ever puts
// CR and LF, never hexadecimal digits, into the text, and a delimiter that
// follows a '%' always comes out as CR LF CR LF, so the escapes can be
// recognised in the unsplit text as well.

#include <cstddef>
#include <string>
#include <string_view>

namespace translate {

class OnePassTranslation {
public:
    enum class End {
        More,     // further bytes follow; an escape they could complete is left
        Boundary, // further bytes follow, but none belongs to an escape of this piece
        Final     // the stream ends with the piece
    };

    // What the translation carries from one piece to the next.
    struct State {
        bool fieldOpen = false;     // the current field has a character
        bool delimiterSeen = false; // fields end with a blank line
    };

    struct Progress {
        std::size_t taken;   // bytes of the text translated
        std::size_t written; // bytes put into the output
    };

    // Translates the start of `text` into `out`, which has room for
    // MaxOutput(text.size()) bytes. With End::More it leaves an escape that
    // further bytes could complete (at most 4 bytes, starting with '%'); the
    // caller gives them again in front of the next piece. With End::Final it
    // takes everything and ends the last field.
    Progress Translate(std::string_view text, End end, char *out);

    // The same, appending to `out`; returns the bytes taken.
    std::size_t Translate(std::string_view text, End end, std::string &out);

    // The most bytes Translate can append for `size` bytes of text.
    static std::size_t MaxOutput(std::size_t size) { return 3 * size + 16; }

    // The first place at or after `at` that no escape spans, so that the
    // text can be cut there into pieces translated apart. `text` holds the
    // four bytes after `at`, or ends where the stream does.
    static std::size_t BoundaryFrom(std::string_view text, std::size_t at);

    // The state at a boundary `at` of a stream that starts with `text`, but
    // for delimiterSeen, which depends on all that came before.
    static State StateBefore(std::string_view text, std::size_t at);

    OnePassTranslation() = default;
    explicit OnePassTranslation(State state) : state_(state) { }
    State Current() const { return state_; }

private:
    State state_;
};

// The whole text at once, with no capacity test.
std::string TranslateInOnePass(std::string_view text);

} // namespace translate
