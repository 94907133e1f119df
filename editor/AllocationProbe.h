#pragma once
// The allocations whose failure the editor's commands report by name. A test
// can make one of them fail, since a real shortage cannot be arranged.

namespace editor {

enum class Allocation { PasteWorkingCopy, PasteResult, TranslateAllCopy, TranslateAllResult };

// Throws std::bad_alloc when a test has made `allocation` fail.
void ProbeAllocation(Allocation allocation);

namespace testhook {

class FailingAllocation {
public:
    explicit FailingAllocation(Allocation allocation);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;
};

} // namespace testhook
} // namespace editor
