#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Values of channelMask in the FlexRayVFr classes: the bus channels that an
// event concerns.
constexpr uint16_t FlexRayChannelA = 1;
constexpr uint16_t FlexRayChannelB = 2;
constexpr uint16_t FlexRayChannelAB = 3;

// A FlexRay error event.
class FlexRayVFrError : public ObjectHeader {
public:
    FlexRayVFrError();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t channelMask = 0;  // FlexRayChannelA, FlexRayChannelB, FlexRayChannelAB
    uint8_t cycle = 0;         // 6 bits used; right after channelMask here
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    std::array<uint8_t, 16> reserved6{};
    uint32_t reserved7 = 0;
};

}  // namespace blf
