// The number of CPUs this process may run on.
#pragma once

#include <sched.h>

#include <thread>

namespace strandel {

// The CPUs in the process's affinity mask: what taskset or a container's CPU
// limit leaves it, which is what its threads can really use. The machine's
// own count (std::thread::hardware_concurrency()) would size pools for CPUs
// the process cannot reach, and their threads would only take turns. At
// least 1.
inline unsigned usable_cpus() {
    // The mask grows with the CPUs the machine may have; a set too small for
    // the kernel's mask is refused (EINVAL), so it is retried larger.
    for (int cpus = 1024; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set) break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        const bool got = sched_getaffinity(0, size, set) == 0;
        const int count = got ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (count > 0) return static_cast<unsigned>(count);
        if (got) break;
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine ? machine : 1;
}

}  // namespace strandel
