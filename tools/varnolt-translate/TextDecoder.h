#pragma once
// Bytes of a named character set read as UTF-8 text.

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

class TextDecoder {
public:
    // UTF-8, as a browser reads it: every invalid sequence a U+FFFD.
    TextDecoder() = default;

    // The character set `name` through iconv; UTF-8 under any of its names
    // stays the browser's reading. Null when iconv does not know the name.
    static std::unique_ptr<TextDecoder> Open(const std::string &name);

    ~TextDecoder();
    TextDecoder(const TextDecoder &) = delete;
    TextDecoder &operator=(const TextDecoder &) = delete;

    // Always valid UTF-8: a byte the character set has no character for
    // becomes U+FFFD.
    std::string ToUtf8(std::string bytes) const;
    // The same in place; valid UTF-8 stays where it is, uncopied.
    void MakeUtf8(std::string &bytes) const;

private:
    iconv_t converter_ = iconv_t(-1); // -1 for UTF-8
};

// The WHATWG decoder's reading of UTF-8: a U+FFFD for each maximal invalid
// subsequence.
std::string ValidUtf8(std::string bytes);
void MakeValidUtf8(std::string &bytes);
