#pragma once

#include <thread>

namespace blf {

// Waits briefly, without sleeping, for a condition that the thread on the
// other side of a queue is about to make true. Handing objects one by one
// between threads would otherwise put a thread to sleep and wake it again
// for almost every object, which costs far more than the work per object.
// The pauses between looks grow, so that a waiting thread does not keep
// pulling the other thread's cache lines away while it works. Returns
// whether the condition came true; the caller then falls back to a blocking
// wait.
template <class Condition>
bool spinUntil(Condition condition) {
    for (int round = 0, pauses = 1; round < 40; ++round, pauses = pauses < 64 ? pauses * 2 : 64) {
        if (condition()) return true;
        for (int i = 0; i < pauses; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
    for (int i = 0; i < 64; ++i) {
        if (condition()) return true;
        std::this_thread::yield();
    }
    return condition();
}

}  // namespace blf
