#pragma once

#include <array>
#include <cstdint>

#include "blf/FlexRayVFrError.h"

namespace blf {

// A FlexRay controller status report.
class FlexRayVFrStatus : public ObjectHeader {
public:
    FlexRayVFrStatus();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t channelMask = 0;  // FlexRayChannelA, FlexRayChannelB, FlexRayChannelAB
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t statusType = 0;  // kind of report
    std::array<uint32_t, 2> statusData{};
    std::array<uint8_t, 36> reserved8{};
};

}  // namespace blf
