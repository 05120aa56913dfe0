#pragma once

#include <array>
#include <cstdint>

#include "blf/FlexRayVFrError.h"

namespace blf {

// Bits of frameFlags in FlexRayVFrReceiveMsg and FlexRayVFrReceiveMsgEx.
constexpr uint32_t FlexRayVFrNullFrame = 0x01;
constexpr uint32_t FlexRayVFrSyncFrame = 0x04;
constexpr uint32_t FlexRayVFrStartupFrame = 0x08;
constexpr uint32_t FlexRayVFrPayloadPreamble = 0x10;
constexpr uint32_t FlexRayVFrReservedBit = 0x20;
constexpr uint32_t FlexRayVFrFrameError = 0x40;

// A received FlexRay frame in a fixed 254-byte data block.
class FlexRayVFrReceiveMsg : public ObjectHeader {
public:
    FlexRayVFrReceiveMsg();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t channelMask = 0;  // FlexRayChannelA, FlexRayChannelB, FlexRayChannelAB
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint16_t frameId = 0;  // 11 bits used
    uint16_t headerCrcA = 0;
    uint16_t headerCrcB = 0;
    uint16_t reserved6 = 0;
    // The payload length as the file states it. The data block is always
    // read and written whole, so a value above its 254 bytes is carried as
    // it is and never sizes anything here; users of the payload bound it by
    // the block.
    uint16_t dataLength = 0;
    uint8_t cycle = 0;  // 6 bits used
    uint8_t reserved7 = 0;
    uint32_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t frameFlags = 0;  // FlexRayVFrNullFrame, ...
    uint32_t reserved10 = 0;
    std::array<uint8_t, 254> data{};
    uint16_t reserved11 = 0;
    uint32_t reserved12 = 0;
};

}  // namespace blf
