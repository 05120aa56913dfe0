#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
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
// Handing over millions of small objects must not cost a lock hand-off, let
// alone a sleep and a wake-up, per object. Objects therefore pass through a
// ring of `bufferSize` slots without a lock or a memory fence, and a
// producer that promises to call publish() before it waits for anything
// else may make them visible in small groups (setPublishBatch()), so that
// cache lines pass between the threads per group, not per object. A side
// only takes the mutex to sleep after waiting briefly in vain, and the other
// side only takes it to wake a sleeper. As the fast path has no fence, a
// wake-up can be missed in a narrow window; sleepers therefore look again
// every millisecond, so a miss costs at most that. After abort() writes
// never wait; what does not fit in the ring goes to an overflow list.
template <class T>
class ObjectQueue {
public:
    static constexpr uint64_t Unbounded = UINT64_MAX;
    // Slots of the ring when no smaller buffer size is set.
    static constexpr uint64_t MaxSlots = 1 << 16;
    static constexpr std::chrono::milliseconds WakeUpInterval{1};

    ObjectQueue() { allocateRing(MaxSlots); }

    ~ObjectQueue() {
        abort();
        publish();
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
        while (!object && !abortRequested.load() && readCount.load(std::memory_order_relaxed) < finalSize.load()) {
            std::unique_lock<std::mutex> lock(mutex);
            consumerSleeping.store(true);
            tellpChanged.wait_for(lock, WakeUpInterval, [this] {
                return available() || abortRequested.load() ||
                       readCount.load(std::memory_order_relaxed) >= finalSize.load();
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
        if (full()) {
            publish();
            spinUntil([this] { return !full() || abortRequested.load(); });
        }
        while (full() && !abortRequested.load()) {
            std::unique_lock<std::mutex> lock(mutex);
            producerSleeping.store(true);
            tellgChanged.wait_for(lock, WakeUpInterval, [this] { return !full() || abortRequested.load(); });
            producerSleeping.store(false);
        }
        if (full()) {
            publish();
            std::lock_guard<std::mutex> lock(mutex);
            overflow.push_back(object);
            overflowCount.fetch_add(1);
        } else {
            ring[localWriteIndex % slots] = object;
            ++localWriteIndex;
            if (localWriteIndex - writeIndex.load(std::memory_order_relaxed) >= publishBatch || full() ||
                consumerSleeping.load(std::memory_order_relaxed))
                publish();
        }
        const uint64_t written = writeCount.load(std::memory_order_relaxed) + 1;
        writeCount.store(written, std::memory_order_relaxed);
        uint64_t limit = finalSize.load(std::memory_order_relaxed);
        while (written > limit && !finalSize.compare_exchange_weak(limit, written)) {
        }
    }

    // Producer side: makes every object written so far visible to the
    // consumer.
    void publish() {
        if (writeIndex.load(std::memory_order_relaxed) != localWriteIndex)
            writeIndex.store(localWriteIndex, std::memory_order_release);
        if (consumerSleeping.load(std::memory_order_relaxed)) wake(tellpChanged);
    }

    uint64_t tellg() const { return readCount.load(); }
    uint64_t tellp() const { return writeCount.load(); }
    // Consumer side: the state of the last read().
    bool good() const { return streamState.load() == std::ios_base::goodbit; }
    bool eof() const { return (streamState.load() & std::ios_base::eofbit) != 0; }

    // Producer side: fixes the final count, once everything written is
    // visible; once that many objects have been read, read() returns nullptr
    // at once.
    void setFileSize(uint64_t count) {
        publish();
        std::lock_guard<std::mutex> lock(mutex);
        finalSize.store(count);
        tellpChanged.notify_all();
    }
    // The most objects held at once. Set it before the queue is used.
    void setBufferSize(uint64_t count) {
        bufferSize = count;
        allocateRing(std::max<uint64_t>(1, std::min(count, MaxSlots)));
    }
    // Lets write() make objects visible only in groups of `count` (or when
    // the ring fills or the consumer sleeps). The producer then calls
    // publish() before it waits for anything else, so that no object waits
    // with it. Set it before the queue is used.
    void setPublishBatch(uint64_t count) { publishBatch = std::max<uint64_t>(1, count); }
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

    bool available() const {
        return readIndex.load(std::memory_order_relaxed) != writeIndex.load(std::memory_order_acquire) ||
               overflowCount.load() != 0;
    }

    // Producer side; looks at the consumer's index only when the ring seems full.
    bool full() {
        const uint64_t limit = std::min<uint64_t>(slots, bufferSize);
        if (localWriteIndex - knownReadIndex < limit) return false;
        knownReadIndex = readIndex.load(std::memory_order_acquire);
        return localWriteIndex - knownReadIndex >= limit;
    }

    // Takes the next visible object without waiting, or nullptr.
    T* take() {
        const uint64_t head = readIndex.load(std::memory_order_relaxed);
        T* object = nullptr;
        if (head == knownWriteIndex) knownWriteIndex = writeIndex.load(std::memory_order_acquire);
        if (head != knownWriteIndex) {
            object = ring[head % slots];
            readIndex.store(head + 1, std::memory_order_release);
        } else if (overflowCount.load() != 0) {
            std::lock_guard<std::mutex> lock(mutex);
            object = overflow.front();
            overflow.pop_front();
            overflowCount.fetch_sub(1);
        } else {
            return nullptr;
        }
        readCount.store(readCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (producerSleeping.load(std::memory_order_relaxed)) wake(tellgChanged);
        return object;
    }

    // Taking the mutex orders the wake-up after the sleeper's last look.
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

    alignas(64) std::atomic<uint64_t> writeIndex{0};  // published by the producer only
    uint64_t localWriteIndex = 0;                     // written, perhaps not yet published
    std::atomic<uint64_t> writeCount{0};
    uint64_t knownReadIndex = 0;  // the producer's last look at readIndex

    alignas(64) std::unique_ptr<T*[]> ring;
    uint64_t slots = 0;
    uint64_t bufferSize = Unbounded;
    uint64_t publishBatch = 1;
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
