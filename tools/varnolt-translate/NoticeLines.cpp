/*
 * Shapes message text for a terminal in two independent passes. One escapes control bytes; the
 * other cuts text at blank lines and rejoins the pieces of an unfinished sentence. Where both are
 * wanted, splitting has to come first, as escaping turns the CR LF it looks for into visible text.
 */
#include "tools/varnolt-translate/NoticeLines.h"

namespace {

bool EndsSentence(const std::string &line)
{
    return !line.empty() && (line.back() == '.' || line.back() == '!' || line.back() == '?');
}

void AppendEscaped(std::string &to, unsigned char c)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    to.append("\\x").push_back(Digits[c >> 4]);
    to.push_back(Digits[c & 15]);
}

} // namespace

std::string WithVisibleControls(std::string_view message)
{
    std::string shown;
    shown.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        // UTF-8 writes U+0080 to U+009F as C2 80 to C2 9F, so C2 9B becomes \xC2\x9B while C2 A9
        // passes unchanged.
        const bool c1 = c == 0xC2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) >= 0x80
                        && static_cast<unsigned char>(message[i + 1]) <= 0x9F;
        if (c1) {
            AppendEscaped(shown, c);
            AppendEscaped(shown, static_cast<unsigned char>(message[++i]));
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscaped(shown, c);
        } else {
            shown.push_back(char(c));
        }
    }
    return shown;
}

std::vector<std::string> NoticeLines(std::string_view text)
{
    constexpr std::string_view Paragraph = "\r\n\r\n";
    constexpr std::string_view LineBreak = "\r\n";

    std::vector<std::string> lines;
    bool open = false; // the last line still waits for the end of its sentence
    while (!text.empty()) {
        const std::size_t cut = text.find(Paragraph);
        std::string_view piece = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + Paragraph.size());

        std::string joined;
        for (std::size_t at; (at = piece.find(LineBreak)) != std::string_view::npos;) {
            joined.append(piece.substr(0, at)).append(" ");
            piece.remove_prefix(at + LineBreak.size());
        }
        joined.append(piece);
        // Leading or doubled blank lines give empty pieces; skipping them leaves `open` as it was.
        if (joined.empty())
            continue;

        // `open` is true only once a line was pushed, so back() has one to extend: "Cannot open",
        // a blank line and "the file." give "Cannot open the file."
        if (open)
            lines.back().append(" ").append(joined);
        else
            lines.push_back(joined);
        open = !EndsSentence(lines.back());
    }
    return lines;
}
