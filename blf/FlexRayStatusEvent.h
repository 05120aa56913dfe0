#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A FlexRay controller status report; nothing in it is interpreted.
class FlexRayStatusEvent : public ObjectHeader {
public:
    FlexRayStatusEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint16_t reserved5 = 0;
    std::array<uint8_t, 36> reserved6{};
};

}  // namespace blf
