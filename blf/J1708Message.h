#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A J1708 message. Object types 55 and 56 both select this class and share
// its layout; objectType keeps the number the object was read with (55 for a
// new object) and is written back as it stands.
class J1708Message : public ObjectHeader {
public:
    J1708Message();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint8_t reserved4 = 0;
    std::array<uint8_t, 255> data{};  // always stored whole
    uint16_t reserved5 = 0;
};

}  // namespace blf
