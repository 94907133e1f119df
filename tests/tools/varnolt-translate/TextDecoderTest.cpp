#include "tools/varnolt-translate/TextDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Replacement = "\xEF\xBF\xBD";

// Each ill-formed sequence is one replacement character wherever it stands:
// before, inside, across and after the blocks that are checked sixty-four
// bytes at a time, with plain text and whole two-byte letters around it.
TEST(ValidUtf8, EachIllFormedSequenceIsReplacedAtEveryOffset)
{
    const struct {
        std::string bytes;
        std::string valid;
    } sequences[] = {
        {"\xBD", Replacement}, // a continuation with no lead
        {"\xC3", Replacement}, // a lead with no continuation
        {"\xC3\xC3\xA9", Replacement + "\xC3\xA9"},
        {"\xC0\xAF", Replacement + Replacement}, // overlong
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
    };
    for (const auto &s : sequences)
        for (std::size_t offset = 0; offset < 140; ++offset)
            for (const std::string &around : {std::string("x"), std::string("\xC3\xA9")})
                for (const std::size_t tail : {0, 20, 80}) {
                    std::string before;
                    while (before.size() < offset)
                        before += around;
                    const std::string after(tail, 'y');
                    EXPECT_EQ(ValidUtf8(before + s.bytes + after), before + s.valid + after)
                        << "offset " << offset << ", " << tail << " after";
                }
}

} // namespace
