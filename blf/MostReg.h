#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader2.h"

namespace blf {

// A register access on a MOST bus; nothing in it is interpreted.
class MostReg : public ObjectHeader2 {
public:
    MostReg();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint16_t reserved5 = 0;
    uint16_t reserved6 = 0;
    std::array<uint8_t, 16> reserved7{};
};

}  // namespace blf
