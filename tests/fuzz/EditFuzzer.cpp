// The real editor: a document's bytes, then edits of its selection and
// undos, each checked byte for byte against what the edit must give.

#include "framework/TEdit.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzinput::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::Reader input(data, size);
    const std::string start = input.text(512);
    TEdit edit(nullptr, 1, start);
    if (edit.GetText() != start)
        std::abort();

    std::vector<std::string> history{start};
    for (int step = 0; step < 16 && !input.empty(); ++step) {
        const std::string before = edit.GetText();
        switch (input.byte() % 3) {
        case 0: { // replace a selection
            const std::size_t a = input.below(before.size() + 1);
            const std::size_t b = input.below(before.size() + 1);
            edit.SetSelection(std::min(a, b), std::max(a, b));
            const auto [from, to] = edit.GetSelection();
            if (from > to || to > before.size())
                std::abort();
            const std::string bytes = input.text(16);
            if (bytes.empty() && from == to)
                break; // no edit, no step
            if (!edit.Insert(bytes))
                std::abort();
            const std::string expected = before.substr(0, from) + bytes + before.substr(to);
            if (edit.GetText() != expected)
                std::abort();
            history.push_back(expected);
            break;
        }
        case 1: // take the last step back
            if (history.size() > 1) {
                edit.Undo();
                history.pop_back();
                if (edit.GetText() != history.back())
                    std::abort();
            }
            break;
        case 2: // lines and their bytes make up the text
        {
            std::string joined;
            for (int line = 0; line < edit.GetNumLines(); ++line)
                joined += (line ? "\r\n" : "") + edit.GetLine(line);
            if (joined != before)
                std::abort();
            break;
        }
        }
    }
    return 0;
}
