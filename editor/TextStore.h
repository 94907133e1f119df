#pragma once
// The block a document's editor keeps its text in. Its size is the most text,
// in bytes, that the document's editor will hold.

#include "translate/EditorCapacity.h"

#include <cstddef>
#include <vector>

class TextStore {
public:
    explicit TextStore(std::size_t size = translate::EditorCapacity) : block_(size, '\0') { }

    std::size_t Size() const { return block_.size(); }

private:
    std::vector<char> block_;
};
