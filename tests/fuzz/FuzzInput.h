#pragma once
// Takes a fuzzer's bytes apart into the small decisions and strings a
// target needs; past the end every read gives zeros and empty strings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzinput {

class Reader {
public:
    Reader(const std::uint8_t *data, std::size_t size) : rest_(reinterpret_cast<const char *>(data), size) { }

    bool empty() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    std::uint8_t byte()
    {
        if (rest_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }

    // A number in [0, bound), bound > 0.
    std::size_t below(std::size_t bound)
    {
        const std::size_t wide = std::size_t(byte()) << 8 | byte();
        return wide % bound;
    }

    // A string of up to `most` bytes, its length read first.
    std::string text(std::size_t most)
    {
        const std::size_t length = below(most + 1);
        const std::size_t taken = length < rest_.size() ? length : rest_.size();
        std::string out(rest_.substr(0, taken));
        rest_.remove_prefix(taken);
        return out;
    }

    // Strings ended by `separator`, the last one by the end of the input.
    std::string_view until(char separator)
    {
        const std::size_t at = rest_.find(separator);
        const std::string_view out = rest_.substr(0, at);
        rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
        return out;
    }

private:
    std::string_view rest_;
};

} // namespace fuzzinput
