#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <ios>
#include <mutex>

namespace blf {

// A bounded, blocking, thread-safe FIFO of owned object pointers between a
// producer and a consumer thread. It counts objects as a stream counts bytes
// and knows a final count once its producer has finished.
template <class T>
class ObjectQueue {
public:
    static constexpr uint64_t Unbounded = UINT64_MAX;

    ~ObjectQueue() {
        abort();
        std::lock_guard<std::mutex> lock(mutex);
        for (T* object : objects) delete object;
        objects.clear();
    }

    // The next object, owned by the caller from now on, or nullptr once the
    // final count has been reached (or after abort() on an empty queue).
    T* read() {
        std::unique_lock<std::mutex> lock(mutex);
        while (objects.empty() && !abortRequested && readCount < finalSize) {
            ++readersWaiting;
            tellpChanged.wait(lock);
            --readersWaiting;
        }
        T* object = nullptr;
        if (objects.empty()) {
            streamState = std::ios_base::eofbit | std::ios_base::failbit;
        } else {
            object = objects.front();
            objects.pop_front();
            ++readCount;
            streamState = std::ios_base::goodbit;
        }
        if (writersWaiting) tellgChanged.notify_all();
        return object;
    }

    // Appends an object, whose ownership passes to the queue, waiting while
    // the queue is full (unless aborted).
    void write(T* object) {
        std::unique_lock<std::mutex> lock(mutex);
        while (!abortRequested && objects.size() >= bufferSize) {
            ++writersWaiting;
            tellgChanged.wait(lock);
            --writersWaiting;
        }
        objects.push_back(object);
        ++writeCount;
        if (writeCount > finalSize) finalSize = writeCount;
        if (readersWaiting) tellpChanged.notify_all();
    }

    uint64_t tellg() const {
        std::lock_guard<std::mutex> lock(mutex);
        return readCount;
    }
    uint64_t tellp() const {
        std::lock_guard<std::mutex> lock(mutex);
        return writeCount;
    }
    bool good() const {
        std::lock_guard<std::mutex> lock(mutex);
        return streamState == std::ios_base::goodbit;
    }
    bool eof() const {
        std::lock_guard<std::mutex> lock(mutex);
        return (streamState & std::ios_base::eofbit) != 0;
    }

    // Fixes the final count: once that many objects have been read, read()
    // returns nullptr at once.
    void setFileSize(uint64_t count) {
        std::lock_guard<std::mutex> lock(mutex);
        finalSize = count;
        tellpChanged.notify_all();
    }
    void setBufferSize(uint64_t count) {
        std::lock_guard<std::mutex> lock(mutex);
        bufferSize = count;
    }
    // Ends every wait for good.
    void abort() {
        std::lock_guard<std::mutex> lock(mutex);
        abortRequested = true;
        tellgChanged.notify_all();
        tellpChanged.notify_all();
    }

private:
    std::condition_variable tellgChanged;  // producers wait on it
    std::condition_variable tellpChanged;  // the consumer waits on it
    bool abortRequested = false;
    std::deque<T*> objects;
    uint64_t readCount = 0;
    uint64_t writeCount = 0;
    uint64_t bufferSize = Unbounded;
    uint64_t finalSize = Unbounded;
    std::ios_base::iostate streamState = std::ios_base::goodbit;
    mutable std::mutex mutex;
    int readersWaiting = 0;
    int writersWaiting = 0;
};

}  // namespace blf
