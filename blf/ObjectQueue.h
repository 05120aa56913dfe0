#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <ios>
#include <mutex>
#include <utility>
#include <vector>

namespace blf {

// A bounded, blocking FIFO of owned object pointers between one producer
// thread and one consumer thread. It counts objects as a stream counts bytes
// and knows a final count once its producer has finished.
//
// Handing millions of small objects over one by one would cost a lock, and
// often a sleep and a wake-up, per object: far more than the work on one
// object. Objects therefore pass in batches: the producer hands a batch over
// whole, the consumer takes a whole batch and hands its objects out without
// touching shared state. Both sides meet only under the mutex, once per
// batch. A consumer that finds no batch first spins for some tens of
// microseconds, since the next batch is mostly on its way, and then sleeps on
// a condition variable; a producer that finds the queue full sleeps at once.
// Each is woken by exactly the change it waits for. An object written alone
// is a batch of one.
//
// The queue is bounded in objects and in bytes (the sizes the producer
// states for its batches), so that neither many small objects nor a few
// large ones can pile up while the consumer is slow; a batch that comes to
// an empty queue is taken whatever its size, so that every object passes.
template <class T>
class ObjectQueue {
public:
    static constexpr uint64_t Unbounded = UINT64_MAX;
    static constexpr size_t PrefetchAhead = 4;

    ObjectQueue() = default;

    ~ObjectQueue() {
        for (size_t i = next; i < taken.size(); ++i) delete taken[i];
        for (auto& batch : batches)
            for (T* object : batch.objects) delete object;
    }

    ObjectQueue(const ObjectQueue&) = delete;
    ObjectQueue& operator=(const ObjectQueue&) = delete;

    // The next object, owned by the caller from now on, or nullptr once the
    // final count has been reached (or, after abort(), once the queue is
    // empty). Consumer side.
    T* read() {
        if (next == taken.size() && !takeBatch()) {
            streamState.store(std::ios_base::eofbit | std::ios_base::failbit, std::memory_order_relaxed);
            return nullptr;
        }
        streamState.store(std::ios_base::goodbit, std::memory_order_relaxed);
        ++readCount;
        // The objects were filled on another core: fetching the ones after
        // this early lets their first use find them in this core's cache.
        if (next + PrefetchAhead < taken.size()) __builtin_prefetch(taken[next + PrefetchAhead]);
        return taken[next++];
    }

    // Appends an object, whose ownership passes to the queue; `bytes` is its
    // size as the byte bound counts it. Waits while the queue is full (unless
    // aborted). Producer side.
    void write(T* object, uint64_t bytes = 0) { write(std::vector<T*>{object}, bytes); }

    // Appends a whole batch of objects at once, after those written before;
    // their ownership passes to the queue, and `bytes` is their size as the
    // byte bound counts it. Waits while the batch does not fit beside what
    // is queued (unless aborted). Producer side.
    void write(std::vector<T*>&& batch, uint64_t bytes = 0) {
        if (batch.empty()) return;
        writeCount += batch.size();
        std::unique_lock<std::mutex> lock(mutex);
        while (!abortRequested && queued > 0 &&
               (queued + batch.size() > bufferSize || queuedBytes + bytes > bufferBytes)) {
            ++producersWaiting;
            consumed.wait(lock);
            --producersWaiting;
        }
        queued += batch.size();
        queuedBytes += bytes;
        published += batch.size();
        if (finalSize != Unbounded && published > finalSize) finalSize = published;
        batches.push_back(Batch{std::move(batch), bytes});
        batchesPublished.store(batchesPublished.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (consumersWaiting) produced.notify_one();
    }

    // Objects handed out by read() (consumer side) and accepted by write()
    // (producer side).
    uint64_t tellg() const { return readCount; }
    uint64_t tellp() const { return writeCount; }
    // The state of the last read() (asked on either side).
    bool good() const { return streamState.load(std::memory_order_relaxed) == std::ios_base::goodbit; }
    bool eof() const { return (streamState.load(std::memory_order_relaxed) & std::ios_base::eofbit) != 0; }

    // Producer side: fixes the final count; once that many objects have been
    // read, read() returns nullptr at once. Objects written later raise it
    // again.
    void setFileSize(uint64_t count) {
        std::lock_guard<std::mutex> lock(mutex);
        finalSize = std::max(count, published);
        produced.notify_all();
    }
    // The most objects held at once, beside the consumer's current batch (a
    // batch larger than this still passes alone). Set it before the queue is
    // used.
    void setBufferSize(uint64_t count) { bufferSize = std::max<uint64_t>(1, count); }
    // Likewise the most bytes held at once, as the producer counts them.
    void setBufferBytes(uint64_t bytes) { bufferBytes = bytes; }
    // The bytes of the batches queued now, beside the consumer's current
    // one (asked on either side).
    uint64_t bytesQueued() const {
        std::lock_guard<std::mutex> lock(mutex);
        return queuedBytes;
    }
    // Ends every wait for good; what is queued can still be read.
    void abort() {
        std::lock_guard<std::mutex> lock(mutex);
        abortRequested = true;
        produced.notify_all();
        consumed.notify_all();
    }

private:
    // Consumer side: replaces the used-up batch by the next one, waiting for
    // it; false at the end.
    bool takeBatch() {
        taken.clear();
        next = 0;
        // The next batch is mostly on its way: a short look costs far less
        // than falling asleep and being woken.
        for (int i = 0; i < ConsumerSpins && batchesPublished.load(std::memory_order_relaxed) == batchesTaken; ++i)
            pause();
        std::unique_lock<std::mutex> lock(mutex);
        while (batches.empty() && !abortRequested && readCount < finalSize) {
            ++consumersWaiting;
            produced.wait(lock);
            --consumersWaiting;
        }
        if (batches.empty()) return false;
        taken = std::move(batches.front().objects);
        queuedBytes -= batches.front().bytes;
        batches.pop_front();
        ++batchesTaken;
        queued -= taken.size();
        if (producersWaiting) consumed.notify_one();
        return true;
    }

    static constexpr int ConsumerSpins = 4000;  // some tens of microseconds at most

    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    struct Batch {
        std::vector<T*> objects;
        uint64_t bytes;
    };

    mutable std::mutex mutex;
    std::condition_variable produced;  // the consumer sleeps on it
    std::condition_variable consumed;  // the producer sleeps on it

    // Shared, under the mutex.
    std::deque<Batch> batches;
    uint64_t queued = 0;       // objects in `batches`
    uint64_t queuedBytes = 0;  // and their bytes
    uint64_t published = 0;  // objects ever handed over
    uint64_t finalSize = Unbounded;
    bool abortRequested = false;
    int producersWaiting = 0;
    int consumersWaiting = 0;

    // Fixed before use.
    uint64_t bufferSize = Unbounded;
    uint64_t bufferBytes = Unbounded;

    // The producer's own.
    uint64_t writeCount = 0;

    // Batches handed over, counted under the mutex; the consumer glances at
    // it without the mutex before it would fall asleep.
    std::atomic<uint64_t> batchesPublished{0};

    // The consumer's own.
    uint64_t batchesTaken = 0;
    std::vector<T*> taken;
    size_t next = 0;
    uint64_t readCount = 0;
    std::atomic<std::ios_base::iostate> streamState{std::ios_base::goodbit};
};

}  // namespace blf
