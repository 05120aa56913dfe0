#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A FlexRay sync frame of the oldest layout: FlexRayData's layout with the
// last payload byte given to the cycle counter.
class FlexRaySync : public ObjectHeader {
public:
    FlexRaySync();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t frameId = 0;    // 11 bits used
    uint16_t headerCrc = 0;  // 11 bits used
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint16_t reserved5 = 0;
    std::array<uint8_t, 11> data{};
    uint8_t cycle = 0;  // 6 bits used
};

}  // namespace blf
