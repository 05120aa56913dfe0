#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A frame received with errors; its fields are carried as they are.
class EthernetRxError : public ObjectHeader {
public:
    EthernetRxError();
    void serialize(Archive& ar) override;
    // All fixed own bytes, structLength included; written into it on every write.
    virtual uint16_t calculateStructLength() const;

    uint16_t structLength = 0;  // what the file said until the next write
    uint16_t flags = 0;
    uint16_t channel = 0;
    uint16_t hardwareChannel = 0;
    uint32_t reserved1 = 0;
    uint16_t frameLength = 0;  // bytes in frameData; set from frameData when writing
    uint16_t reserved2 = 0;
    uint32_t reserved3 = 0;
    std::vector<uint8_t> frameData;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
