#pragma once
// Allocations whose failure a command reports by name. A test can make one
// of them fail, since a real shortage of memory cannot be arranged; each
// program names its allocations with an enumeration of its own.

#include <new>
#include <optional>

namespace platform {

template <class Site> inline std::optional<Site> failingAllocation;

// Throws std::bad_alloc when a test has made `site` fail.
template <class Site> void ProbeAllocation(Site site)
{
    if (failingAllocation<Site> == site)
        throw std::bad_alloc();
}

namespace testhook {

template <class Site> class FailingAllocation {
public:
    explicit FailingAllocation(Site site) { failingAllocation<Site> = site; }
    ~FailingAllocation() { failingAllocation<Site>.reset(); }
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;
};

} // namespace testhook
} // namespace platform
