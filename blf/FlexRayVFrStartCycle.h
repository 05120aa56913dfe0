#pragma once

#include <array>
#include <cstdint>

#include "blf/FlexRayVFrError.h"

namespace blf {

// The start of a FlexRay communication cycle, with 12 payload bytes.
class FlexRayVFrStartCycle : public ObjectHeader {
public:
    FlexRayVFrStartCycle();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t channelMask = 0;  // FlexRayChannelA, FlexRayChannelB, FlexRayChannelAB
    uint8_t reserved2 = 0;
    uint8_t cycle = 0;  // 6 bits used; one byte later than in FlexRayVFrError
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint16_t reserved5 = 0;
    std::array<uint8_t, 12> data{};
    uint16_t reserved6 = 0;
    uint32_t reserved7 = 0;
    std::array<uint8_t, 20> reserved8{};
    uint64_t reserved9 = 0;
};

}  // namespace blf
