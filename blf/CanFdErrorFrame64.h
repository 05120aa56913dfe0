/*
 * Declares the CAN FD error frame: FixedSize bytes of fields, dataLength bytes of data, then
 * either the extended frame data record or the leftover bytes, both held in the CanFdExtFrameData
 * base. serialize walks these in order, and hasExtData settles for writing whether the record goes
 * out.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "blf/CanFdExtFrameData.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A CAN FD error frame, structured like CanFdMessage64.
class CanFdErrorFrame64 : public ObjectWithRecord<CanFdExtFrameData> {
public:
    static constexpr uint32_t FixedSize = 76;

    CanFdErrorFrame64();
    void serialize(Archive& ar) override;
    virtual bool hasExtData() const;

    uint8_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t dataLength = 0;
    uint8_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint16_t reserved5 = 0;
    // 0 means no record; otherwise, when reading, the record is taken only if objectSize reaches
    // this offset plus its 8 bytes.
    uint8_t extDataOffset = 0;
    uint8_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint32_t reserved11 = 0;
    uint32_t reserved12 = 0;
    uint32_t reserved13 = 0;
    uint16_t reserved14 = 0;
    uint16_t reserved15 = 0;
    std::vector<uint8_t> data;
};

}  // namespace blf
