#pragma once
// The desktop's wait cursor for as long as the object lives, on every way
// out of the scope that holds it. Nested ones stack.

namespace platform {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Whether a busy cursor is being shown now.
    static bool IsShown();
};

} // namespace platform
