#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "blf/AbstractFile.h"

namespace blf {

// The bytes of one object taken from a stream. Unlike a vector the buffer
// does not clear what it is about to be filled with, and it is kept for the
// next object.
class ObjectBytes {
public:
    // A buffer that grew beyond this for a rare large object is released
    // again afterwards.
    static constexpr size_t KeptSize = 4 << 20;

    // Takes the rest of an object from `is`: its base header has been read
    // already, and objectSize is `size`. The bytes come in slices of at most
    // 1 MiB, so the buffer grows only with bytes that really arrived: a
    // corrupt objectSize costs no more memory than the stream holds. False
    // if the stream ends first.
    bool read(const uint8_t* baseHeader, uint32_t size, AbstractFile& is);

    const uint8_t* data() const { return bytes.get(); }
    size_t size() const { return used; }
    void releaseIfLarge();

private:
    void resize(size_t size);

    std::unique_ptr<uint8_t[]> bytes;
    size_t capacity = 0;
    size_t used = 0;
};

}  // namespace blf
