#pragma once

#include <array>
#include <cstdint>

#include "blf/CanMessage.h"

namespace blf {

// Flags of CanFdMessage::fdFlags.
constexpr uint8_t CanFdFlagEdl = 0x01;  // a CAN FD frame
constexpr uint8_t CanFdFlagBrs = 0x02;  // bit rate switch
constexpr uint8_t CanFdFlagEsi = 0x04;  // error state indicator

// A CAN FD frame with a fixed 64-byte data area.
class CanFdMessage : public ObjectHeader {
public:
    CanFdMessage();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t flags = 0;  // CanFlagTx, CanFlagRemote
    uint8_t dlc = 0;
    uint32_t id = 0;  // bit 31 set: extended identifier
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t fdFlags = 0;
    uint8_t dataLength = 0;  // valid bytes in data
    uint8_t reserved3 = 0;
    uint32_t reserved4 = 0;
    std::array<uint8_t, 64> data{};
    uint32_t reserved5 = 0;
};

}  // namespace blf
