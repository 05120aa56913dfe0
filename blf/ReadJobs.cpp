#include "blf/ReadJobs.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "blf/File.h"

namespace blf {

void InflateJob::run() {
    try {
        container->uncompress();
        container->compressedData = std::vector<uint8_t>();  // only the inflated bytes are needed from here on
    } catch (...) {
        error = std::current_exception();
    }
}

DecodeJob::DecodeJob() { entries.reserve(256); }

DecodeJob::~DecodeJob() {
    for (ObjectHeaderBase* object : objects) delete object;
}

void DecodeJob::reset() {
    for (ObjectHeaderBase* object : objects) delete object;
    objects.clear();
    entries.clear();
    containers.clear();
    copies.clear();
    bytes = 0;
    counted = 0;
    error = nullptr;
}

void DecodeJob::addInPlace(const uint8_t* object, size_t size, const std::shared_ptr<LogContainer>& container) {
    if (containers.empty() || containers.back().get() != container.get()) containers.push_back(container);
    entries.push_back({object, 0, static_cast<uint32_t>(size)});
    bytes += size;
}

void DecodeJob::addCopy(const uint8_t* object, size_t size) {
    entries.push_back({nullptr, copies.size(), static_cast<uint32_t>(size)});
    copies.insert(copies.end(), object, object + size);
    bytes += size;
}

void DecodeJob::run() {
    try {
        objects.reserve(entries.size());
        for (const Entry& entry : entries) {
            const uint8_t* at = entry.inPlace ? entry.inPlace : copies.data() + entry.offset;
            uint32_t type;
            std::memcpy(&type, at + 12, sizeof type);
            std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(type)));
            object->readFrom(at, entry.size);
            objects.push_back(object.release());
            if (static_cast<ObjectType>(type) != ObjectType::RestorePointContainer) ++counted;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // The bytes are needed no longer; copies of a rare large object are not
    // kept for the next use of the job.
    containers.clear();
    if (copies.capacity() > (4 << 20)) std::vector<uint8_t>().swap(copies);
}

std::vector<ObjectHeaderBase*> DecodeJob::take() { return std::move(objects); }

ReadThreads ReadThreads::forThisMachine() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores <= 2) return {0, 0};
    // Beside the caller and the two workers: inflating takes a third of
    // what is left, decoding the rest; a few of each keep up with the
    // caller.
    const unsigned spare = cores - 2;
    const unsigned inflaters = std::clamp(spare / 3, 1u, 3u);
    const unsigned decoders = std::clamp(cores > 3 + inflaters ? cores - 3 - inflaters : 1u, 1u, 4u);
    return {inflaters, decoders};
}

}  // namespace blf
