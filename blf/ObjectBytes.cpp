/*
 * Gathers one object's bytes into a buffer kept between objects: read copies the base header
 * already in memory, then appends the rest from the stream slice by slice, and releaseIfLarge
 * afterwards drops a buffer that grew past KeptSize.
 */
#include "blf/ObjectBytes.h"

#include <algorithm>
#include <cstring>

#include "blf/ObjectHeaderBase.h"

namespace blf {

namespace {

constexpr size_t ReadSlice = 1 << 20;

}  // namespace

bool ObjectBytes::read(const uint8_t* baseHeader, uint32_t size, AbstractFile& is) {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    resize(BaseSize);
    std::memcpy(bytes.get(), baseHeader, BaseSize);
    while (used < size) {
        const size_t have = used;
        const size_t slice = std::min<size_t>(size - have, ReadSlice);
        resize(have + slice);
        if (is.readCounted(reinterpret_cast<char*>(bytes.get() + have), static_cast<std::streamsize>(slice)) <
            static_cast<std::streamsize>(slice))
            return false;
    }
    return true;
}

void ObjectBytes::releaseIfLarge() {
    if (capacity > KeptSize) *this = ObjectBytes();
}

void ObjectBytes::resize(size_t size) {
    if (size > capacity) {
        // Doubling keeps copies rare: from capacity 16, a first 1 MiB slice needs 1048592 bytes
        // and gets exactly that; the next needs 2097168 and gets 2097184.
        const size_t grown = std::max(size, 2 * capacity);
        std::unique_ptr<uint8_t[]> larger(new uint8_t[grown]);
        if (used) std::memcpy(larger.get(), bytes.get(), used);
        bytes = std::move(larger);
        capacity = grown;
    }
    used = size;
}

}  // namespace blf
