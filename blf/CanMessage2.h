#pragma once

#include <cstdint>
#include <vector>

#include "blf/CanMessage.h"

namespace blf {

// A classic CAN frame whose data length follows from objectSize.
class CanMessage2 : public ObjectHeader {
public:
    CanMessage2();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t flags = 0;  // CanFlagTx, CanFlagRemote
    uint8_t dlc = 0;
    uint32_t id = 0;
    std::vector<uint8_t> data;  // everything between id and the 8-byte trailer
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint16_t reserved4 = 0;
};

}  // namespace blf
