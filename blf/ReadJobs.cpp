/*
 * Carries out the two kinds of job that the reading pipeline runs on its worker threads, and
 * chooses how many threads run each. An inflate job inflates one container, finds its objects and
 * frees the compressed bytes. A decode job first collects entries on the reading thread; run()
 * then turns each entry into an object of its class, in entry order. Both catch any failure into
 * `error`, for the thread that takes the job back.
 */
#include "blf/ReadJobs.h"

#include <algorithm>
#include <cstring>

#include "blf/File.h"
#include "usable_cpus.h"

namespace blf {

void InflateJob::run() {
    try {
        container->uncompress();
        File::findObjects(*container);
        // Assigning a new vector frees the storage, which clear() would keep.
        container->compressedData = std::vector<uint8_t>();  // only the inflated bytes are needed from here on
    } catch (...) {
        error = std::current_exception();
    }
}

// reset() keeps this capacity, so a reused job seldom grows its entries.
DecodeJob::DecodeJob() { entries.reserve(256); }

DecodeJob::~DecodeJob() {
    for (ObjectHeaderBase* object : objects) delete object;
}

void DecodeJob::reset() {
    for (ObjectHeaderBase* object : objects) delete object;
    objects.clear();
    entries.clear();
    objectCount = 0;
    containers.clear();
    copies.clear();
    bytes = 0;
    counted = 0;
    error = nullptr;
}

void DecodeJob::keep(const std::shared_ptr<LogContainer>& container) {
    // Consecutive objects of one container share a single reference.
    if (containers.empty() || containers.back().get() != container.get()) containers.push_back(container);
}

void DecodeJob::addInPlace(const uint8_t* object, size_t size, const std::shared_ptr<LogContainer>& container) {
    keep(container);
    entries.push_back({object, 0, static_cast<uint32_t>(size), nullptr});
    bytes += size;
    ++objectCount;
}

void DecodeJob::addCopy(const uint8_t* object, size_t size) {
    // The offset is kept rather than a pointer, since later copies may move the buffer.
    entries.push_back({nullptr, copies.size(), static_cast<uint32_t>(size), nullptr});
    copies.insert(copies.end(), object, object + size);
    bytes += size;
    ++objectCount;
}

void DecodeJob::addFound(const std::shared_ptr<LogContainer>& container, size_t first, size_t count, uint64_t size) {
    keep(container);
    entries.push_back({nullptr, first, static_cast<uint32_t>(count), container.get()});
    bytes += size;
    objectCount += count;
}

void DecodeJob::decode(const uint8_t* at, size_t size) {
    uint32_t type;
    // The type lies 12 bytes into the object; memcpy reads it at any alignment.
    std::memcpy(&type, at + 12, sizeof type);
    // Held in a unique_ptr so that a throwing readFrom does not leak it.
    std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(type)));
    object->readFrom(at, size);
    objects.push_back(object.release());
    if (File::countsAsObject(static_cast<ObjectType>(type))) ++counted;
}

void DecodeJob::run() {
    try {
        objects.reserve(objectCount);
        for (const Entry& entry : entries) {
            if (entry.found) {
                const uint8_t* bytes = entry.found->uncompressedData.data();
                const LogContainer::ObjectSpan* spans = entry.found->objectSpans.data() + entry.offset;
                for (size_t i = 0; i < entry.size; ++i) decode(bytes + spans[i].offset, spans[i].size);
            } else {
                decode(entry.inPlace ? entry.inPlace : copies.data() + entry.offset, entry.size);
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    // The bytes are needed no longer; copies of a rare large object are not
    // kept for the next use of the job.
    containers.clear();
    if (copies.capacity() > ObjectBytes::KeptSize) std::vector<uint8_t>().swap(copies);
}

// Moving leaves `objects` empty, so the job no longer deletes them.
std::vector<ObjectHeaderBase*> DecodeJob::take() { return std::move(objects); }

ReadThreads ReadThreads::forThisMachine() {
    const unsigned cores = strandel::usable_cpus();
    if (cores <= 2) return {0, 0};
    // Beside the caller and the two reading threads: inflating takes a third of
    // what is left, decoding the rest; a few of each keep up with the
    // caller.
    const unsigned spare = cores - 2;
    const unsigned inflaters = std::clamp(spare / 3, 1u, 3u);
    // With 8 CPUs: spare is 6, giving 2 inflaters and 8 - 3 - 2 = 3 decoders; with 3 CPUs, one of
    // each.
    const unsigned decoders = std::clamp(cores > 3 + inflaters ? cores - 3 - inflaters : 1u, 1u, 4u);
    return {inflaters, decoders};
}

}  // namespace blf
