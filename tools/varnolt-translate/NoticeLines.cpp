#include "tools/varnolt-translate/NoticeLines.h"

namespace {

bool EndsSentence(const std::string &line)
{
    return !line.empty() && (line.back() == '.' || line.back() == '!' || line.back() == '?');
}

} // namespace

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
        if (joined.empty())
            continue;

        if (open)
            lines.back().append(" ").append(joined);
        else
            lines.push_back(joined);
        open = !EndsSentence(lines.back());
    }
    return lines;
}
