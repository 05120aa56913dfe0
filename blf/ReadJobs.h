#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "blf/LogContainer.h"
#include "blf/ObjectHeaderBase.h"

namespace blf {

// The work that the reading pipeline spreads over threads of their own: the
// compressed-file thread has log containers inflated, the uncompressed-file
// thread has the objects it has cut from the stream decoded. Each job keeps
// its failure for the thread that takes it back, in file order.

struct InflateJob {
    std::shared_ptr<LogContainer> container;  // compressed data read; inflated by run()
    std::exception_ptr error;

    void run();
};

// Whole objects (padding excluded), decoded by run() into objects of their
// classes, in the order given. An object's bytes are mostly looked at where
// they lie, in the inflated container that the job keeps alive; an object
// that straddles two containers is copied. Every object's type has a class,
// and its size lies within what that class can hold.
struct DecodeJob {
    DecodeJob();
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // Empties the job for new objects, keeping its storage.
    void reset();
    // Adds an object whose bytes lie in `container`, which stays unchanged.
    void addInPlace(const uint8_t* bytes, size_t size, const std::shared_ptr<LogContainer>& container);
    // Adds an object from bytes that the job copies.
    void addCopy(const uint8_t* bytes, size_t size);
    // Adds `count` objects that the container's inflating thread found,
    // its objectSpans from `first` on; `size` is the bytes they take.
    void addFound(const std::shared_ptr<LogContainer>& container, size_t first, size_t count, uint64_t size);
    size_t count() const { return objectCount; }
    uint64_t byteCount() const { return bytes; }

    void run();
    // Hands the decoded objects over, in order; the caller owns them.
    std::vector<ObjectHeaderBase*> take();
    // Objects that count as objects of the file (restore-point containers
    // do not).
    uint64_t countedObjects() const { return counted; }

    std::exception_ptr error;

private:
    // One object, or a run of objects found ahead.
    struct Entry {
        const uint8_t* inPlace;  // null: at `offset` in `copies`
        size_t offset;
        uint32_t size;
        // Not null: the objects are this container's objectSpans, `size` of
        // them from the one numbered `offset` on.
        const LogContainer* found;
    };

    void keep(const std::shared_ptr<LogContainer>& container);
    void decode(const uint8_t* at, size_t size);

    std::vector<Entry> entries;
    size_t objectCount = 0;
    std::vector<std::shared_ptr<LogContainer>> containers;  // keep the bytes in place alive
    std::vector<uint8_t> copies;
    uint64_t bytes = 0;
    std::vector<ObjectHeaderBase*> objects;
    uint64_t counted = 0;
};

// How many threads inflate and decode beside the two reading threads: none
// where the process may use one or two CPUs (the reading threads do it
// themselves, as they keep up there), else a few, by the CPUs there are.
struct ReadThreads {
    unsigned inflaters;
    unsigned decoders;

    static ReadThreads forThisMachine();
};

}  // namespace blf
