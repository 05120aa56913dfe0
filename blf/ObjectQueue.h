#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <ios>
#include <memory>
#include <mutex>

#include "blf/SpinWait.h"

namespace blf {

// A bounded, blocking FIFO of owned object pointers between one producer
// thread and one consumer thread. It counts objects as a stream counts bytes
// and knows a final count once its producer has finished.
//
// Objects pass through a ring of `bufferSize` slots without a lock: handing
// over millions of small objects must not cost a lock hand-off, let alone a
// sleep and a wake-up, per object. A side only takes the mutex to sleep when
// it has waited briefly in vain, and the other side only takes it to wake a
// sleeper. After abort() writes never wait; what does not fit in the ring
// goes to an overflow list.
template <class T>
class ObjectQueue {
public:
    static constexpr uint64_t Unbounded = UINT64_MAX;
    // Slots of the ring when no smaller buffer size is set.
    static constexpr uint64_t MaxSlots = 1 << 16;

    ObjectQueue() { allocateRing(MaxSlots); }

    ~ObjectQueue() {
        abort();
        while (T* object = take()) delete object;
    }

    ObjectQueue(const ObjectQueue&) = delete;
    ObjectQueue& operator=(const ObjectQueue&) = delete;

    // The next object, owned by the caller from now on, or nullptr once the
    // final count has been reached (or, after abort(), once the queue is
    // empty). Consumer side.
    T* read() {
        T* object = take();
        if (!object) {
            spinUntil([this] { return available() || finalSize.load() != Unbounded || abortRequested.load(); });
            object = take();
        }
        while (!object && !abortRequested.load() && readCount.load() < finalSize.load()) {
            std::unique_lock<std::mutex> lock(mutex);
            consumerSleeping.store(true);
            tellpChanged.wait(lock, [this] {
                return available() || abortRequested.load() || readCount.load() >= finalSize.load();
            });
            consumerSleeping.store(false);
            lock.unlock();
            object = take();
        }
        if (!object) object = take();  // after an abort: whatever is left
        streamState.store(object ? std::ios_base::goodbit : std::ios_base::eofbit | std::ios_base::failbit);
        return object;
    }

    // Appends an object, whose ownership passes to the queue, waiting while
    // the queue is full (unless aborted). Producer side.
    void write(T* object) {
        if (full()) spinUntil([this] { return !full() || abortRequested.load(); });
        while (full() && !abortRequested.load()) {
            std::unique_lock<std::mutex> lock(mutex);
            producerSleeping.store(true);
            tellgChanged.wait(lock, [this] { return !full() || abortRequested.load(); });
            producerSleeping.store(false);
        }
        if (full()) {
            std::lock_guard<std::mutex> lock(mutex);
            overflow.push_back(object);
            overflowCount.fetch_add(1);
        } else {
            const uint64_t tail = writeIndex.load(std::memory_order_relaxed);
            ring[tail % slots] = object;
            writeIndex.store(tail + 1);
        }
        const uint64_t written = writeCount.fetch_add(1) + 1;
        uint64_t limit = finalSize.load();
        while (written > limit && !finalSize.compare_exchange_weak(limit, written)) {
        }
        if (consumerSleeping.load()) wake(tellpChanged);
    }

    uint64_t tellg() const { return readCount.load(); }
    uint64_t tellp() const { return writeCount.load(); }
    // Consumer side: the state of the last read().
    bool good() const { return streamState.load() == std::ios_base::goodbit; }
    bool eof() const { return (streamState.load() & std::ios_base::eofbit) != 0; }

    // Fixes the final count: once that many objects have been read, read()
    // returns nullptr at once.
    void setFileSize(uint64_t count) {
        std::lock_guard<std::mutex> lock(mutex);
        finalSize.store(count);
        tellpChanged.notify_all();
    }
    // The most objects held at once. Set it before the queue is used.
    void setBufferSize(uint64_t count) {
        bufferSize = count;
        allocateRing(std::max<uint64_t>(1, std::min(count, MaxSlots)));
    }
    // Ends every wait for good.
    void abort() {
        std::lock_guard<std::mutex> lock(mutex);
        abortRequested.store(true);
        tellgChanged.notify_all();
        tellpChanged.notify_all();
    }

private:
    void allocateRing(uint64_t count) {
        slots = count;
        ring.reset(new T*[slots]());
    }

    bool available() const { return readIndex.load() != writeIndex.load() || overflowCount.load() != 0; }
    // Producer side; looks at the consumer's index only when the ring seems full.
    bool full() {
        const uint64_t limit = std::min<uint64_t>(slots, bufferSize);
        const uint64_t tail = writeIndex.load(std::memory_order_relaxed);
        if (tail - knownReadIndex < limit) return false;
        knownReadIndex = readIndex.load();
        return tail - knownReadIndex >= limit;
    }

    // Takes the next object without waiting, or nullptr.
    T* take() {
        const uint64_t head = readIndex.load(std::memory_order_relaxed);
        T* object = nullptr;
        if (head == knownWriteIndex) knownWriteIndex = writeIndex.load();
        if (head != knownWriteIndex) {
            object = ring[head % slots];
            readIndex.store(head + 1);
        } else if (overflowCount.load() != 0) {
            std::lock_guard<std::mutex> lock(mutex);
            object = overflow.front();
            overflow.pop_front();
            overflowCount.fetch_sub(1);
        } else {
            return nullptr;
        }
        readCount.fetch_add(1);
        if (producerSleeping.load()) wake(tellgChanged);
        return object;
    }

    // Taking the mutex orders the wake-up after the sleeper's last check.
    void wake(std::condition_variable& condition) {
        std::lock_guard<std::mutex> lock(mutex);
        condition.notify_all();
    }

    // Each side's counters live on a cache line of their own, so that the
    // two threads do not slow each other down by sharing lines they write.
    alignas(64) std::atomic<uint64_t> readIndex{0};  // advanced by the consumer only
    std::atomic<uint64_t> readCount{0};
    uint64_t knownWriteIndex = 0;  // the consumer's last look at writeIndex
    std::atomic<std::ios_base::iostate> streamState{std::ios_base::goodbit};

    alignas(64) std::atomic<uint64_t> writeIndex{0};  // advanced by the producer only
    std::atomic<uint64_t> writeCount{0};
    uint64_t knownReadIndex = 0;  // the producer's last look at readIndex

    alignas(64) std::unique_ptr<T*[]> ring;
    uint64_t slots = 0;
    uint64_t bufferSize = Unbounded;
    std::atomic<uint64_t> finalSize{Unbounded};
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> consumerSleeping{false};
    std::atomic<bool> producerSleeping{false};
    std::atomic<uint64_t> overflowCount{0};
    std::deque<T*> overflow;  // guarded by mutex
    std::condition_variable tellgChanged;  // the producer sleeps on it
    std::condition_variable tellpChanged;  // the consumer sleeps on it
    std::mutex mutex;
};

}  // namespace blf
