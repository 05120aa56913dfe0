#pragma once

#include <cstdint>
#include <ios>
#include <vector>

#include "blf/ObjectHeaderBase.h"

namespace blf {

// Where a log container lies in the BLF file: its offset and its number,
// counted from 1. Damage found in the objects it holds is reported by it.
struct ContainerPlace {
    uint64_t fileOffset = 0;
    uint64_t number = 0;
};

// One slice of the uncompressed object stream, stored as it is or deflated
// with zlib; the top-level record of a BLF file after its header.
class LogContainer : public ObjectHeaderBase {
public:
    static constexpr uint16_t CompressionStored = 0;
    static constexpr uint16_t CompressionZlib = 2;

    LogContainer();

    void serialize(Archive& ar) override;
    virtual void uncompress();
    virtual void compress(uint16_t compressionMethod, int compressionLevel);
    // Deflate expands at most about 1032:1, so a zlib container whose stated
    // size exceeds this bound for its compressed bytes is damaged; it is
    // refused before the output buffer is allocated.
    static uint64_t largestInflatedSize(uint64_t compressedBytes);
    // Base header plus the container's own fields: 32 bytes.
    uint16_t internalHeaderSize() const { return calculateHeaderSize() + 16; }

    uint16_t compressionMethod;
    uint16_t reserved1;
    uint32_t reserved2;
    uint32_t uncompressedSize;
    uint32_t reserved3;
    std::vector<uint8_t> compressedData;

    // In memory only.
    std::vector<uint8_t> uncompressedData;
    uint32_t compressedSize;
    std::streampos filePosition;  // stream position of uncompressedData's first byte
    ContainerPlace place;          // where it was read from (read mode)
    // Read mode: the objects found in uncompressedData by the thread that
    // inflated it, from the first place that looks like an object on, as
    // far as each lies wholly in this container and is plainly sound. Only a
    // guess until the reader arrives at the first of them from the object
    // before: then it can cut them without reading their bytes itself.
    struct ObjectSpan {
        uint32_t offset;  // in uncompressedData
        uint32_t size;    // objectSize
        uint32_t padding; // the bytes after it that its class skips
    };
    std::vector<ObjectSpan> objectSpans;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
