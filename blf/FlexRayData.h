#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A FlexRay frame of the oldest layout, with a 12-byte payload.
class FlexRayData : public ObjectHeader {
public:
    FlexRayData();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t frameId = 0;    // 11 bits used
    uint16_t headerCrc = 0;  // 11 bits used
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint16_t reserved5 = 0;
    std::array<uint8_t, 12> data{};
};

}  // namespace blf
