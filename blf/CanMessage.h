#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Flags of CanMessage::flags, CanMessage2::flags and CanFdMessage::flags.
constexpr uint8_t CanFlagTx = 0x01;      // transmitted; clear: received
constexpr uint8_t CanFlagRemote = 0x80;  // remote frame

// A classic CAN frame with its 8-byte data field.
class CanMessage : public ObjectHeader {
public:
    CanMessage();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t flags = 0;
    uint8_t dlc = 0;
    uint32_t id = 0;  // bit 31 set: extended identifier
    std::array<uint8_t, 8> data{};
};

}  // namespace blf
