#pragma once

#include <cstdint>
#include <ios>
#include <vector>

#include "blf/ObjectHeaderBase.h"

namespace blf {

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

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
