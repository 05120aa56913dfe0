#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blf/FlexRayVFrReceiveMsg.h"

namespace blf {

// A received FlexRay frame whose payload is stored at its own length.
class FlexRayVFrReceiveMsgEx : public ObjectHeader {
public:
    FlexRayVFrReceiveMsgEx();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t channelMask = 0;  // FlexRayChannelA, FlexRayChannelB, FlexRayChannelAB
    uint16_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint16_t frameId = 0;  // 11 bits used
    uint16_t headerCrcA = 0;
    uint16_t headerCrcB = 0;
    uint16_t reserved5 = 0;
    uint16_t dataLength = 0;  // bytes in data; set from data when writing
    uint16_t cycle = 0;       // 6 bits used; 16 bits wide in this class
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t frameFlags = 0;  // FlexRayVFrNullFrame, ...
    uint32_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint16_t reserved11 = 0;
    uint16_t reserved12 = 0;
    uint16_t reserved13 = 0;
    std::array<uint8_t, 26> reserved14{};
    std::vector<uint8_t> data;
};

}  // namespace blf
