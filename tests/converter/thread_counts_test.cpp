// Every pool of a run (inflating, decoding, encoding, gzip and zstd
// compression) is sized by the CPUs the process may use, not by the
// machine's: a run limited to two CPUs (taskset, a container) starts none of
// the reading and encoding pools.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "batch_converter.h"
#include "blf/ReadJobs.h"
#include "pcapng_io.h"
#include "usable_cpus.h"

namespace {

// Runs `check` on a thread of its own limited to (at most) `most` of the
// CPUs this test may use; the affinity of a thread is its own, and the
// counts read it there.
template <class Check>
void withCpus(int most, Check check) {
    std::thread([&] {
        cpu_set_t allowed;
        ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        cpu_set_t limited;
        CPU_ZERO(&limited);
        int count = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && count < most; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed)) continue;
            CPU_SET(cpu, &limited);
            ++count;
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof limited, &limited), 0);
        check(static_cast<unsigned>(count));
    }).join();
}

TEST(ThreadCounts, FollowTheCpusTheProcessMayUse) {
    for (int most : {1, 2}) {
        SCOPED_TRACE(most);
        withCpus(most, [](unsigned cpus) {
            EXPECT_EQ(strandel::usable_cpus(), cpus);
            const blf::ReadThreads read = blf::ReadThreads::forThisMachine();
            EXPECT_EQ(read.inflaters, 0u);
            EXPECT_EQ(read.decoders, 0u);
            EXPECT_EQ(strandel::batch_converter::threads_for_this_machine(), 0u);
            EXPECT_EQ(pcapng_io_compression_threads(), cpus);
        });
    }
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(strandel::usable_cpus(), static_cast<unsigned>(CPU_COUNT(&allowed)));
}

}  // namespace
