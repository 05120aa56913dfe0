#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// The start of a FlexRay communication cycle, with two payload bytes.
class FlexRayV6StartCycleEvent : public ObjectHeader {
public:
    FlexRayV6StartCycleEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    std::array<uint8_t, 2> data{};
    uint16_t reserved7 = 0;
};

}  // namespace blf
