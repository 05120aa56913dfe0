#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace blf {

// Runs jobs on a few threads of its own while its user goes on with the next
// ones, and hands them back in the order they were given: the reading
// pipeline inflates containers and decodes objects this way, in parallel,
// and still delivers them in file order. A Job has `void run()`, which keeps
// any failure in the job for its user to look at. With no threads, a job
// runs when its user takes it back.
//
// One user thread submits and takes jobs back; how many it keeps in flight
// is its own choice.
template <class Job>
class OrderedPool {
public:
    explicit OrderedPool(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { work(); });
    }

    ~OrderedPool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        jobAdded.notify_all();
        for (std::thread& t : workers) t.join();
    }

    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    void submit(std::unique_ptr<Job> job) {
        auto entry = std::make_shared<Entry>();
        entry->job = std::move(job);
        order.push_back(entry);
        if (workers.empty()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending.push_back(std::move(entry));
        }
        jobAdded.notify_one();
    }

    // The oldest job given, run to its end (waiting for it), or nullptr
    // when none is in flight.
    std::unique_ptr<Job> next() {
        if (order.empty()) return nullptr;
        std::shared_ptr<Entry> entry = std::move(order.front());
        order.pop_front();
        if (workers.empty()) {
            entry->job->run();
        } else {
            std::unique_lock<std::mutex> lock(mutex);
            awaited = entry.get();
            jobDone.wait(lock, [&] { return entry->done; });
            awaited = nullptr;
        }
        return std::move(entry->job);
    }

    size_t inFlight() const { return order.size(); }

private:
    struct Entry {
        std::unique_ptr<Job> job;
        bool done = false;  // under the mutex
    };

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            jobAdded.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping) return;
            std::shared_ptr<Entry> entry = std::move(pending.front());
            pending.pop_front();
            lock.unlock();
            entry->job->run();
            lock.lock();
            entry->done = true;
            if (entry.get() == awaited) jobDone.notify_one();
        }
    }

    std::deque<std::shared_ptr<Entry>> order;  // the user's own

    std::mutex mutex;
    std::condition_variable jobAdded;  // workers sleep on it
    std::condition_variable jobDone;   // the user sleeps on it
    std::deque<std::shared_ptr<Entry>> pending;  // under the mutex
    bool stopping = false;                       // under the mutex
    const Entry* awaited = nullptr;              // under the mutex: the job the user waits for
    std::vector<std::thread> workers;
};

}  // namespace blf
