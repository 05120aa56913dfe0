#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// An error on an ARINC 429 channel; nothing in it is interpreted.
class A429Error : public ObjectHeader {
public:
    A429Error();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    std::array<uint8_t, 512> reserved4{};
    std::array<uint8_t, 512> reserved5{};
    uint32_t reserved6 = 0;
};

}  // namespace blf
