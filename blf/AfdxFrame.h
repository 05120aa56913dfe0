#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A frame of an AFDX channel: addresses as fields, then the payload.
class AfdxFrame : public ObjectHeader {
public:
    AfdxFrame();
    void serialize(Archive& ar) override;

    std::array<uint8_t, 6> sourceAddress{};
    uint16_t channel = 0;
    std::array<uint8_t, 6> destinationAddress{};
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint16_t reserved7 = 0;
    uint16_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint16_t payloadLength = 0;  // bytes in payload; set from payload when writing
    uint16_t reserved10 = 0;
    uint32_t reserved11 = 0;
    std::vector<uint8_t> payload;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
