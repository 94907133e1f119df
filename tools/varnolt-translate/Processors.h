#pragma once
// How many processors the program may run on, for its worker threads.

#include <algorithm>
#include <sched.h>
#include <thread>

// The processors of the program's affinity (a container's or taskset's
// limit), else all the system has; at least one.
inline unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return unsigned(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}
