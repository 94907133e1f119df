#pragma once
// A table row held until the end of a run, in one allocation of the room
// it needs: its text, then two words for each field.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// One field of a held row: its cell in the row's text as written when it
// is the only value there, the separator before it.
struct HeldField {
    std::size_t key;    // the length of its name while prepared, then its column
    std::size_t length; // in the text
    bool quoted;
};

class HeldRow {
public:
    HeldRow() = default;
    // Room for `size` bytes of text, the first `leading` of them the
    // leading cells, and `fields` fields.
    HeldRow(std::size_t size, std::size_t leading, std::size_t fields)
        : bytes_(std::make_unique_for_overwrite<char[]>(FieldsAt(size) + fields * FieldSize)),
          size_(size),
          leading_(leading),
          fields_(fields)
    { }

    char *Bytes() { return bytes_.get(); } // for the text to be written
    std::string_view Text() const { return {bytes_.get(), size_}; }
    std::size_t Leading() const { return leading_; }
    std::size_t Fields() const { return fields_; }

    HeldField Field(std::size_t i) const
    {
        std::size_t words[2];
        std::memcpy(words, bytes_.get() + FieldsAt(size_) + i * FieldSize, FieldSize);
        return {words[0], words[1] & ~QuotedBit, (words[1] & QuotedBit) != 0};
    }
    void SetField(std::size_t i, const HeldField &field)
    {
        const std::size_t words[2] = {field.key, field.length | (field.quoted ? QuotedBit : 0)};
        std::memcpy(bytes_.get() + FieldsAt(size_) + i * FieldSize, words, FieldSize);
    }

private:
    static constexpr std::size_t FieldSize = 2 * sizeof(std::size_t);
    static constexpr std::size_t QuotedBit = std::size_t(1) << (8 * sizeof(std::size_t) - 1);
    static std::size_t FieldsAt(std::size_t size) { return (size + 7) & ~std::size_t(7); }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t leading_ = 0;
    std::size_t fields_ = 0;
};
