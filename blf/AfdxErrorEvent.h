#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// An error on an AFDX channel; nothing in it is interpreted.
class AfdxErrorEvent : public ObjectHeader {
public:
    AfdxErrorEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    std::array<uint8_t, 512> reserved3{};
    std::array<uint8_t, 512> reserved4{};
};

}  // namespace blf
