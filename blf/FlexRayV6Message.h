#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Bits of FlexRayV6Message::frameFlags.
constexpr uint16_t FlexRayV6PayloadPreamble = 0x01;
constexpr uint16_t FlexRayV6SyncFrame = 0x02;
constexpr uint16_t FlexRayV6ReservedBit = 0x04;
constexpr uint16_t FlexRayV6NullFrame = 0x08;
constexpr uint16_t FlexRayV6StartupFrame = 0x10;

// A FlexRay frame with a fixed 64-byte payload area.
class FlexRayV6Message : public ObjectHeader {
public:
    FlexRayV6Message();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint16_t frameId = 0;    // 11 bits used
    uint16_t headerCrc = 0;  // 11 bits used
    uint16_t frameFlags = 0;
    uint8_t reserved7 = 0;
    uint8_t cycle = 0;  // 6 bits used
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint16_t reserved10 = 0;
    std::array<uint8_t, 64> data{};
};

}  // namespace blf
